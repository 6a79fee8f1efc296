/*
 * Holds the probe method that destroys its own object and the state hooks that write to a shared
 * journal, and registers both types by name.
 */
#include "AnimationTestProbe.h"

#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/TypeRegistry.h"

namespace animtests {

// Counts first, in a static, because the probe goes with its object and its members must not be
// touched afterwards.
void EventProbe::Vanish() {
  ++vanished;
  engine::Object::DestroyImmediate(GetGameObject());
}

// The list outlives each behaviour and each test, so entries pile up until someone clears it.
std::vector<std::string>& HookProbe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void HookProbe::OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s, int) {
  Journal().push_back("enter " + s.name);
  // A hook may set parameters from inside the animator's step.
  if (s.IsName("Wave")) a.SetInteger("HitCount", a.GetInteger("HitCount") + 1);
}
void HookProbe::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s, int) {
  Journal().push_back("exit " + s.name);
}
// Restarts the count of Wave entries kept by OnStateEnter.
void HookProbe::OnStateMachineEnter(engine::Animator& a, int) {
  Journal().push_back("machine enter");
  a.SetInteger("HitCount", 0);
}
void HookProbe::OnStateMachineExit(engine::Animator&, int) { Journal().push_back("machine exit"); }

}  // namespace animtests

BOLTMERE_REGISTER_COMPONENT(animtests::EventProbe, "AnimTests::EventProbe")
BOLTMERE_REGISTER_CLASS_BASE(animtests::HookProbe, "AnimTests::HookProbe", engine::StateMachineBehaviour)
