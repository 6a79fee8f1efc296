#pragma once
// Delivers animation events to the animated object: the event's method is called by name on
// every component of the object that declares it, with the event's argument. An event that
// no component takes is logged once per sender and method name. Owned by an Animation or an
// Animator, one per component.
#include <set>
#include <string>

#include "engine/Animation/AnimationEvent.h"

namespace engine {

class GameObject;

class AnimationEventSender {
 public:
  // `who` names the sender in log lines ("Animation", "Animator").
  void Send(GameObject& target, const AnimationEvent& e, const char* who, const std::string& clipName);

 private:
  std::set<std::string> warned_;
};

}  // namespace engine
