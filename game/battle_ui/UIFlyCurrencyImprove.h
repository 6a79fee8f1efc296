#pragma once
// LEAST FORM, until the coin fly-in effects land: the burst-and-collect effect with its real
// operations (FlyCurrency, StopCor, isPlaying) and timing fields. It shows no copies: a burst
// takes timeToBoom + timeToWait x count + timeToFly scaled seconds (count drawn from minNum to
// maxNum), then plays "SE_GETCURRENCY" and runs the callback. The coin fly-in effects replace
// this file. A scene component.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Routine/Coroutine.h"
#include "engine/Routine/Routine.h"
#include "engine/UI/Image.h"

class UIFlyCurrencyImprove : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("maxNum", maxNum);
    v("minNum", minNum);
    v("timeToBoom", timeToBoom);
    v("timeToWait", timeToWait);
    v("timeToFly", timeToFly);
    v("flyIcon", flyIcon);
  }

  // Ignored while a burst runs.
  void FlyCurrency(glm::vec3 to, engine::Action<> callback);
  void StopCor();
  bool isPlaying() const { return static_cast<bool>(cor); }

  void OnEnable() override;
  void OnDisable() override;

  std::int32_t maxNum = 1, minNum = 1;
  float timeToBoom = 0.3f, timeToWait = 0.05f, timeToFly = 0.5f;
  engine::Ref<engine::Image> flyIcon;
  engine::Coroutine cor;

 private:
  engine::Routine Burst(float seconds);
  engine::Action<> callback_;
  glm::vec3 to_{0.0f};
};
