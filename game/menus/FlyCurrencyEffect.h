#pragma once
// The burst-and-collect effect shared by the two coin fly-ins: copies of an icon scatter from
// the component's position for timeToBoom seconds, then fly one after another (timeToWait
// apart, the first copy last) along animationCurve to a target; the callback runs when the
// first copy lands. A second call during a burst is ignored. The two variants differ in how a
// copy scatters and in when they hide the icon and stop. Scaled time throughout.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Image.h"

class FlyCurrencyEffect : public engine::Component {
 public:
  // Ignored while a burst runs. No copies drawn (minNum 0): the callback runs at once.
  void FlyCurrency(glm::vec3 to, engine::Action<> callback);
  // Ends the burst at once: the copies go, the callback never runs.
  void StopCor();
  bool isPlaying() const { return static_cast<bool>(cor); }
  // The copies of the running burst (tests and diagnostics).
  engine::Transform* ParentOfCurrency() const { return mParentOfCurrency.Get(); }

  bool playFrameAnim = false;
  std::int32_t maxNum = 1, minNum = 1;
  float timeToBoom = 0.3f;
  float timeToWait = 0.05f;
  float timeToFly = 0.5f;
  engine::Ref<engine::Image> flyIcon;
  engine::AnimationCurve animationCurve;  // identity on [0, 1] by default
  engine::Coroutine cor;
  engine::Ref<engine::Transform> mParentOfCurrency;
  glm::vec3 mStartPos{0.0f};
  engine::Action<> mCallback;

 protected:
  template <class V>
  void VisitShared(V& v) {
    v("playFrameAnim", playFrameAnim);
    v("maxNum", maxNum);
    v("minNum", minNum);
    v("timeToBoom", timeToBoom);
    v("timeToWait", timeToWait);
    v("timeToFly", timeToFly);
    v("flyIcon", flyIcon);
    v("animationCurve", animationCurve);
  }
  void HideIcon();
  // Where a copy that starts at `from` scatters to.
  virtual glm::vec3 BurstTarget(glm::vec3 from) = 0;
  // The scattering copy's position at progress t (0..1).
  virtual glm::vec3 BurstPoint(glm::vec3 from, glm::vec3 target, float t) = 0;
  // Whether the temporary parent and the copies get unit scale and no rotation.
  virtual bool ResetsTransforms() const = 0;

 private:
  struct Copy {
    engine::Ref<engine::Transform> t;
    glm::vec3 burstFrom{0.0f}, burstTo{0.0f}, flyFrom{0.0f};
    float delay = 0.0f, timer = 0.0f;
    bool flying = false, landed = false;
  };
  engine::Routine Burst(glm::vec3 to, std::int32_t count);
  void DropParent();
};
