#pragma once
// An animator controller asset (".controller.json"): parameters and layers of states with
// their transitions. Plain data shared by every Animator that runs it; the run-time state
// (current state, times, parameter values) lives in each Animator.
#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationEvent.h"
#include "engine/Animation/RuntimeAnimatorController.h"
#include "engine/Core/Ref.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  std::string destinationState;  // empty with isExit: leave the layer's machine
  bool isExit = false;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  float duration = 0.0f;  // normalized (of the source state) or seconds when fixed
  bool hasFixedDuration = false;
  float offset = 0.0f;              // normalized start time of the destination
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::string tag;
  Ref<AnimationClip> clip;
  float speed = 1.0f;
  std::string speedParameter;  // float parameter multiplying speed; may be negative
  // Loops when set; otherwise the clip's wrap mode decides (Loop and PingPong loop).
  int loop = -1;                       // -1 from the clip, 0 no, 1 yes
  std::vector<AnimationEvent> events;  // in addition to the clip's own
  std::vector<AnimatorStateTransition> transitions;
  std::vector<std::string> behaviours;  // registered state-behaviour type names
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
  // Behaviours on the layer's machine: they hear every state of the layer and the machine's
  // enter and exit.
  std::vector<std::string> behaviours;

  int FindState(const std::string& name) const;
  int DefaultStateIndex() const;
};

class AnimatorController : public RuntimeAnimatorController {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  const AnimatorController* GetGraph() const override { return this; }
  AnimationClip* ResolveClip(AnimationClip* clip) const override { return clip; }

  int FindParameter(const std::string& name) const;
};

}  // namespace engine

// Loading by kind (Resources::Load<AnimatorController>) is declared with the override
// controller, which every controller user sees through this include.
#include "engine/Animation/AnimatorOverrideController.h"
