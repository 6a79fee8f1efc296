#pragma once
// Animator hook of the humanoid targets' graphs: clears the admission and hit-back requests
// once their states are entered, and starts the hit count from zero whenever the animator
// enters the machine that carries it. Created by the animator by its registered name.
#include "engine/Animation/StateMachineBehaviour.h"

class TargetBaseAnimatorManager : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) override;
};
