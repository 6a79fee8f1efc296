#pragma once
// Components and hooks the animation tests attach to animated objects: a receiver of named
// methods that records every call, and a state behaviour that records what it hears.
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Component.h"

namespace animtests {

class EventProbe : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Step() { calls.push_back("Step"); }
  void Hit(int n) { calls.push_back("Hit:" + std::to_string(n)); }
  void Say(std::string s) { calls.push_back("Say:" + s); }
  // Destroys the whole object at once, from inside the animation step.
  void Vanish();
  static inline int vanished = 0;

  template <class V>
  void Visit(V& v) {
    v.Method("Step", &EventProbe::Step);
    v.Method("Hit", &EventProbe::Hit);
    v.Method("Say", &EventProbe::Say);
    v.Method("Vanish", &EventProbe::Vanish);
  }
};

// Records into one journal shared by every instance: behaviours are created by the animator.
class HookProbe : public engine::StateMachineBehaviour {
 public:
  static std::vector<std::string>& Journal();
  void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override;
  void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override;
  void OnStateMachineEnter(engine::Animator& a, int hash) override;
  void OnStateMachineExit(engine::Animator& a, int hash) override;
};

}  // namespace animtests
