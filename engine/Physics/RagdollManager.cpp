/*
 * Moves a body's bones between following the animation and being simulated, and times the way
 * back. StartRagdoll frees the bones, joins them and applies the hit; FixedUpdate then watches
 * their speeds and advances the state, while StopRagdoll cuts straight back to Animated. Each
 * change sets state_ before firing its listeners, so a listener that asks sees the new state.
 */
#include "engine/Physics/RagdollManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/RagdollBodyPart.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_COMPONENT(RagdollManager, "RagdollManager")
BOLTMERE_REGISTER_ENUM(RagdollState, {{"Animated", RagdollState::Animated},
                                      {"Ragdoll", RagdollState::Ragdoll},
                                      {"GettingUp", RagdollState::GettingUp}})

std::vector<RagdollBodyPart*> RagdollManager::GetBodyParts() const {
  return GetComponentsInChildren<RagdollBodyPart>(true);
}

void RagdollManager::Awake() { SetBonesKinematic(true); }

void RagdollManager::SetBonesKinematic(bool kinematic) {
  for (RagdollBodyPart* part : GetBodyParts()) {
    Rigidbody* rb = part->GetBody();
    if (!rb) continue;
    // The velocities are cleared after the switch to dynamic, so a bone starts its fall without
    // the speed it had while following the animation.
    if (!kinematic) {
      rb->SetUseGravity(true);
      rb->SetIsKinematic(false);
      rb->SetVelocity(glm::vec3(0.0f));
      rb->SetAngularVelocity(glm::vec3(0.0f));
    } else {
      rb->SetIsKinematic(true);
    }
  }
}

void RagdollManager::DropJoints() {
  PhysicsSystem* s = PhysicsSystem::Find();
  // Joints are destroyed only in the generation that made them; in any other, the ids are merely
  // forgotten.
  if (s && s->Generation() == jointGeneration_)
    for (auto j : joints_) s->World().DestroyJoint(j);
  joints_.clear();
}

void RagdollManager::Fire(const std::vector<Action<>>& list) {
  const std::vector<Action<>> copy = list;  // listeners may change the list
  for (const auto& a : copy) {
    try {
      a();
    } catch (const std::exception& e) {
      Log::Exception(e, "ragdoll event listener");
    }
  }
}

bool RagdollManager::StartRagdoll(const std::vector<RagdollBodyPart*>& hitParts, glm::vec3 force,
                                  RagdollOptions options) {
  // GettingUp does not refuse: a hit during the way back starts a new ragdoll, and the interrupted
  // one never fires its last event.
  if (state_ == RagdollState::Ragdoll) return false;
  DropJoints();
  SetBonesKinematic(false);
  PhysicsSystem& s = PhysicsSystem::Get();
  // Joint frames are read from the transforms below, so the bodies must be brought in line with
  // them first.
  s.SyncTransforms();
  jointGeneration_ = s.Generation();
  const auto parts = GetBodyParts();
  for (RagdollBodyPart* part : parts) {
    Rigidbody* rb = part->GetBody();
    Rigidbody* parent = part->parent.Get();
    // A bone without a parent, such as the topmost one, gets no joint; neither does a pair with a
    // body that is not simulated.
    if (!rb || !parent || !rb->BodyId() || !parent->BodyId()) continue;
    const Transform& t = *part->GetTransform();
    const PhysicsPose frame{t.GetPosition(), t.GetRotation()};
    const float swing = std::max(0.0f, part->swing) * math::DEG2RAD;
    joints_.push_back(s.World().CreateJoint(parent->BodyId(), rb->BodyId(), frame, swing, swing,
                                            std::max(0.0f, part->twist) * math::DEG2RAD));
  }
  // Each part takes the whole force, undivided: an empty list with ten bones applies it ten times.
  for (RagdollBodyPart* part : hitParts.empty() ? parts : hitParts) {
    if (!part) continue;
    if (Rigidbody* rb = part->GetBody()) rb->AddForce(force, options.mode);
  }
  state_ = RagdollState::Ragdoll;
  // Settled once per ragdoll, so changing getUp later does not affect the one in progress.
  getUpThisTime_ = options.getUp < 0 ? getUp : options.getUp > 0;
  restTime_ = 0.0f;
  Fire(onHit_);
  return true;
}

void RagdollManager::StopRagdoll() {
  if (state_ == RagdollState::Animated) return;
  DropJoints();
  SetBonesKinematic(true);
  state_ = RagdollState::Animated;
  Fire(onLast_);
}

void RagdollManager::FixedUpdate() {
  const float dt = Time::GetFixedDeltaTime();
  if (state_ == RagdollState::Ragdoll && getUpThisTime_) {
    bool resting = true;
    for (RagdollBodyPart* part : GetBodyParts()) {
      Rigidbody* rb = part->GetBody();
      if (rb && glm::length(rb->GetVelocity()) > restSpeed) resting = false;
    }
    // One bone above restSpeed restarts the count: with a delay of 2 s and steps of 0.02 s, about
    // 100 calm steps in a row are needed.
    restTime_ = resting ? restTime_ + dt : 0.0f;
    if (restTime_ >= getUpDelay) {
      DropJoints();
      SetBonesKinematic(true);
      state_ = RagdollState::GettingUp;
      getUpTime_ = 0.0f;
      Fire(onStartGetUp_);
    }
  } else if (state_ == RagdollState::GettingUp) {
    getUpTime_ += dt;
    if (getUpTime_ >= getUpDuration) {
      state_ = RagdollState::Animated;
      Fire(onLast_);
    }
  }
}

void RagdollManager::OnDisable() { DropJoints(); }

void RagdollManager::RemoveListeners(const Action<>& a) {
  for (auto* list : {&onHit_, &onStartGetUp_, &onLast_}) std::erase(*list, a);
}

}  // namespace engine
