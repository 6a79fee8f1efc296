#pragma once
// Receivers of a state machine in registration order. Each receiver is reached through an
// engine::Action bound to it, so a receiver that is also an engine object (a component) is
// skipped, never called, once it is destroyed.
#include <functional>
#include <vector>

#include "engine/Core/Action.h"

namespace KT::FSM {

template <class I>
class ReceiverList {
 public:
  void Add(I* receiver) {
    if (!receiver) return;
    calls_.emplace_back(dynamic_cast<const engine::Object*>(receiver),
                        [receiver](const Visit& visit) { visit(*receiver); });
  }
  // Calls f(receiver) for each live receiver, in order, over the list as it was at the start.
  template <class F>
  void ForEach(F&& f) const {
    const auto snapshot = calls_;
    const Visit visit = std::ref(f);
    for (const auto& call : snapshot) call(visit);
  }
  std::size_t Count() const { return calls_.size(); }

 private:
  using Visit = std::function<void(I&)>;
  std::vector<engine::Action<const Visit&>> calls_;
};

}  // namespace KT::FSM
