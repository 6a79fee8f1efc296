#pragma once
// A target template's controller: its hit zones with their scores, whether it is an
// obstacle and how the battle prompts for it, the crown flag, and the auto-destroy countdown,
// which runs in physics steps. Lives on the target's object; the node that owns the target
// binds OnAutoDestory when it is built and pauses the countdown by switching
// destoryTimerEnable.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"

namespace kelvo {

struct TargetColliderEntity {
  engine::Ref<engine::Collider> collider;
  int score = 0;  // 0 or more makes the target a real target

  template <class V>
  void Visit(V& v) {
    v("collider", collider);
    v("score", score);
  }
};

class TargetController : public engine::Component {
 public:
  enum class ObstacleType : std::int32_t { None = 0, Woman = 1, Bee = 2, OilDrum = 3 };
  enum class TargetPromptType : std::int32_t { None = 0, CanAttack = 1, ForbidAttack = 2 };

  template <class V>
  void Visit(V& v) {
    v("autoDestoryOnAnimEnd", autoDestoryOnAnimEnd);
    v("TcType", TcType);
    v("CameraFollow", CameraFollow);
    v("DelayMatchedTime", DelayMatchedTime);
    v("promptType", promptType);
    v("colliders", colliders);
    v("_isCrownTarget", _isCrownTarget);
  }

  bool IsCrownTarget() const { return _isCrownTarget; }
  // The score of the first entry holding `col`; 0 when none does.
  int GetScore(const engine::Collider* col) const;
  // Starts (or replaces) the countdown: `sec` seconds of physics steps, then `callback`, then
  // OnAutoDestory.
  void DestoryDelay(float sec, engine::Action<> callback);
  // Rescales the running countdown after the animation speed changed: only the animated part
  // (preTime - delayTime) is divided by the ratio; the remaining delay part is kept.
  void OnSpeedChanged(float animSpeedRatio, float preTime, float delayTime);
  void ActiveCollider(bool activeFlag);
  bool IsObstacle() const { return TcType != ObstacleType::None; }

  // One countdown step of `dt` seconds; FixedUpdate runs it with the fixed step.
  void StepCountdown(float dt);
  void FixedUpdate() override;

  bool autoDestoryOnAnimEnd = false;
  engine::Action<> OnAutoDestory;
  float _destoryCD = std::numeric_limits<float>::max();
  engine::Action<> _customCallback;
  bool destoryTimerEnable = false;
  ObstacleType TcType = ObstacleType::None;
  bool CameraFollow = true;
  float DelayMatchedTime = 3.0f;
  TargetPromptType promptType = TargetPromptType::None;
  std::vector<TargetColliderEntity> colliders;
  bool _isCrownTarget = false;
};

}  // namespace kelvo
