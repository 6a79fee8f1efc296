#pragma once
// A hook the animator calls as its states run. Behaviours are named in the controller (on a
// state, or on a layer's machine, where they hear every state of the layer and the machine's
// enter and exit) and created by their registered type name, one set per Animator, living as
// long as the Animator keeps its controller. Register subclasses with
// BOLTMERE_REGISTER_CLASS_BASE(Type, "Name", engine::StateMachineBehaviour).
#include "engine/Animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
  }
  virtual void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) {
    (void)animator, (void)stateMachinePathHash;
  }
  virtual void OnStateMachineExit(Animator& animator, int stateMachinePathHash) {
    (void)animator, (void)stateMachinePathHash;
  }
};

}  // namespace engine
