#pragma once
// A stamina display: the stamina value and the time to the next point, fed every frame by the
// stamina component on the root object "Global" for as long as the display exists.
#include <cstdint>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"
#include "game/data/PhysicalContrl.h"

class CountDownPanel : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("physicalvalVaule", physicalvalVaule);
    v("countDownText", countDownText);
    v("countDownBg", countDownBg);
  }

  void Awake() override;
  void OnDestroy() override;
  // (stamina, time text to the next point, whether stamina is below its maximum)
  void OnVauleChanged(std::int32_t value, std::string countDown, bool enable);

  engine::Ref<PhysicalContrl> mPhyVauleCtrl;
  engine::Ref<engine::Text> physicalvalVaule, countDownText;
  engine::Ref<engine::GameObject> countDownBg;

 private:
  engine::Action<std::int32_t, std::string, bool> Handler();
};
