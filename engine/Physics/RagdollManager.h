#pragma once
// The ragdoll of one animated body, on the body's root object. Its bones are the
// RagdollBodyParts below it (in hierarchy order); while the body is animated their bodies are
// kinematic and follow the animation. StartRagdoll hands the bones to physics: they turn
// dynamic, get joined to their parent bones and the hit parts take an impulse. With getting
// up enabled, once every bone has rested for `getUpDelay` seconds the bones turn kinematic
// again and the body spends `getUpDuration` seconds getting up before it is animated again.
//
// Events, in order: hit (at StartRagdoll), start of the way back (getting up begins), last
// (animated again). States: Animated -> Ragdoll -> GettingUp -> Animated.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Physics/PhysicsWorld.h"

namespace engine {

class RagdollBodyPart;

enum class RagdollState { Animated, Ragdoll, GettingUp };

struct RagdollOptions {
  ForceMode mode = ForceMode::Impulse;  // how the hit force acts on the hit parts
  int getUp = -1;                       // 1 get up, 0 stay down, -1 the manager's `getUp`
};

class RagdollManager : public Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("getUp", getUp);
    v("getUpDelay", getUpDelay);
    v("getUpDuration", getUpDuration);
    v("restSpeed", restSpeed);
  }

  bool getUp = false;
  float getUpDelay = 2.0f;     // seconds every bone must rest before getting up
  float getUpDuration = 1.0f;  // seconds of the way back to animation
  float restSpeed = 0.2f;      // metres per second under which a bone counts as resting

  // Bones in hierarchy order (inactive ones included).
  std::vector<RagdollBodyPart*> GetBodyParts() const;
  // Turns the body into a ragdoll; `force` acts on each listed part (all bones when empty).
  // Ignored (false) while already in ragdoll.
  bool StartRagdoll(const std::vector<RagdollBodyPart*>& hitParts, glm::vec3 force,
                    RagdollOptions options = {});
  // Ends the ragdoll at once: bones kinematic, joints gone, animated (the last event fires).
  void StopRagdoll();

  RagdollState GetState() const { return state_; }
  bool IsFullRagdoll() const { return state_ == RagdollState::Ragdoll; }
  bool IsGettingUp() const { return state_ == RagdollState::GettingUp; }
  bool IsAnimated() const { return state_ == RagdollState::Animated; }

  void AddHitListener(const Action<>& a) { onHit_.push_back(a); }
  void AddStartGetUpListener(const Action<>& a) { onStartGetUp_.push_back(a); }
  void AddLastListener(const Action<>& a) { onLast_.push_back(a); }
  void RemoveListeners(const Action<>& a);

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void SetBonesKinematic(bool kinematic);
  void DropJoints();
  static void Fire(const std::vector<Action<>>& list);

  RagdollState state_ = RagdollState::Animated;
  bool getUpThisTime_ = false;
  float restTime_ = 0.0f;
  float getUpTime_ = 0.0f;
  std::vector<PhysicsWorld::JointId> joints_;
  std::uint64_t jointGeneration_ = 0;
  std::vector<Action<>> onHit_, onStartGetUp_, onLast_;
};

}  // namespace engine
