/*
 * Looks up hit scores, switches the hit zones and runs the countdown that ends a target.
 * DestoryDelay arms the timer, OnSpeedChanged stretches or shortens it, and each physics step
 * takes time off until the callbacks run once and the timer is disarmed.
 */
#include "game/targets/TargetController.h"

#include <utility>

#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::TargetController, "kelvo::TargetController")

namespace kelvo {

int TargetController::GetScore(const engine::Collider* col) const {
  for (const TargetColliderEntity& e : colliders)
    if (col && e.collider.Get() == col) return e.score;
  return 0;
}

void TargetController::DestoryDelay(float sec, engine::Action<> callback) {
  _destoryCD = sec;
  _customCallback = std::move(callback);
  destoryTimerEnable = true;
}

void TargetController::OnSpeedChanged(float animSpeedRatio, float preTime, float delayTime) {
  if (animSpeedRatio == 0.0f) return;  // a stopped animation keeps the countdown as it is
  const float animated = preTime - delayTime;
  const float c = _destoryCD;
  // With preTime 3, delayTime 1 and ratio 2, the animated part is 2: a countdown of 3 becomes 2 /
  // 2 + 1 = 2, and a countdown of 1 becomes 0.5.
  _destoryCD = c <= animated ? c / animSpeedRatio : animated / animSpeedRatio + (c - animated);
}

void TargetController::ActiveCollider(bool activeFlag) {
  for (TargetColliderEntity& e : colliders)
    if (engine::Collider* c = e.collider.Get()) c->SetEnabled(activeFlag);
}

void TargetController::StepCountdown(float dt) {
  if (!destoryTimerEnable) return;
  _destoryCD -= dt;
  // Exactly zero still waits for the next step.
  if (_destoryCD >= 0.0f) return;
  // Called through a copy, so the callback may replace _customCallback while it runs.
  engine::Action<> custom = _customCallback;
  if (custom) custom();
  // Read after the first callback ran: a callback that clears the hook stops it.
  engine::Action<> hook = OnAutoDestory;
  if (hook) hook();
  // The reset comes after both callbacks, so it also cancels a countdown started from inside them.
  _customCallback = nullptr;
  _destoryCD = std::numeric_limits<float>::max();
  destoryTimerEnable = false;
}

void TargetController::FixedUpdate() { StepCountdown(engine::Time::GetFixedDeltaTime()); }

}  // namespace kelvo
