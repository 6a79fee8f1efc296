/*
 * Calls an event's method by name on the components of an object and warns once when none takes
 * it. The receivers run arbitrary code that may destroy the object, its components or the sender's
 * owner, so Send works from copies and handles and checks the owner before touching the sender's
 * set of names already warned about.
 */
#include "engine/Animation/AnimationEventSender.h"

#include <exception>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"
#include "engine/Core/MethodArg.h"
#include "engine/Core/Ref.h"

namespace engine {

// Static, with the sender passed as `self`, so that `self` is used only after the owner check. `e`
// and `clipName` are references and must outlive the calls.
void AnimationEventSender::Send(GameObject& target, const AnimationEvent& e, const char* who,
                                const std::string& clipName, AnimationEventSender& self,
                                std::shared_ptr<detail::ObjectControl> owner) {
  // Copied now because the log lines need the name after a receiver may have destroyed the target.
  const std::string targetName = target.GetName();
  MethodArg arg;
  switch (e.argument) {
    case AnimationEvent::Argument::None:
      break;
    case AnimationEvent::Argument::Int:
      arg = e.intParameter;
      break;
    case AnimationEvent::Argument::Float:
      arg = e.floatParameter;
      break;
    case AnimationEvent::Argument::String:
      arg = e.stringParameter;
      break;
  }
  // Handles: a receiver may destroy its neighbours or the whole object.
  std::vector<Ref<Component>> receivers;
  for (Component* c : target.GetComponents<Component>()) receivers.emplace_back(c);
  bool taken = false;
  for (const auto& r : receivers) {
    Component* c = r.Get();
    if (!c) continue;
    // The call stands left of `||` so that it runs even when an earlier component has taken the
    // event.
    GuardedCall([&] { taken = CallNamedMethod(*c, e.functionName, arg) || taken; },
                [&](const std::exception* ex) {
                  // A method that threw was still found, so it must not lead to the warning about
                  // a missing receiver.
                  taken = true;
                  if (ex)
                    Log::Exception(*ex, std::string(who) + " event '" + e.functionName + "' on '" + targetName + "'");
                  else
                    Log::Exception(std::string(who) + " event '" + e.functionName + "' on '" + targetName +
                                   "' threw a non-standard exception");
                });
  }
  // The shared pointer keeps the control block readable even if the owner is gone. Without an
  // owner the warning is skipped too.
  if (!owner || !owner->memory) return;
  if (!taken && self.warned_.insert(e.functionName).second) {
    Log::Warning("'" + targetName + "' AnimationEvent '" + e.functionName + "' of clip '" + clipName +
                 "' has no receiver");
  }
}

}  // namespace engine
