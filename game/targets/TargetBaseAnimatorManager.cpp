/*
 * Clears the animator's request flags as the graph takes them up: PlayAdmission and PlayHitBack
 * each drop when their state is entered, and entering the state machine resets both along with
 * HitCount.
 */
#include "game/targets/TargetBaseAnimatorManager.h"

#include "engine/Animation/Animator.h"
#include "engine/Reflect/TypeRegistry.h"

BOLTMERE_REGISTER_CLASS_BASE(TargetBaseAnimatorManager, "TargetBaseAnimatorManager", engine::StateMachineBehaviour)

void TargetBaseAnimatorManager::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
  engine::StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
  // Dropped on entry, not on exit, so a request raised while the state is playing stays set.
  if (stateInfo.name == "Admission") animator.SetBool("PlayAdmission", false);
  if (stateInfo.name == "HitBack") animator.SetBool("PlayHitBack", false);
}

void TargetBaseAnimatorManager::OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) {
  engine::StateMachineBehaviour::OnStateMachineEnter(animator, stateMachinePathHash);
  animator.SetInteger("HitCount", 0);
  animator.SetBool("PlayAdmission", false);
  animator.SetBool("PlayHitBack", false);
}
