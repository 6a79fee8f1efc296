#pragma once
// Delivers animation events to the animated object: the event's method is called by name on
// every component of the object that declares it, with the event's argument. An event that
// no component takes is logged once per sender and method name. Owned by an Animation or an
// Animator, one per component.
#include <memory>
#include <set>
#include <string>

#include "engine/Animation/AnimationEvent.h"
#include "engine/Core/Object.h"

namespace engine {

class GameObject;

class AnimationEventSender {
 public:
  // `who` names the sender in log lines ("Animation", "Animator"). `owner` is the control
  // block of the component that owns this sender: a receiver may destroy it at once, and
  // then nothing of it is touched again.
  static void Send(GameObject& target, const AnimationEvent& e, const char* who, const std::string& clipName,
                   AnimationEventSender& self, std::shared_ptr<detail::ObjectControl> owner);

 private:
  std::set<std::string> warned_;
};

}  // namespace engine
