#pragma once
// Receivers of a state machine in registration order. A receiver that is also an engine
// object (a component) is held weakly: once it is destroyed it is skipped, never called.
#include <memory>
#include <vector>

#include "engine/Core/Object.h"

namespace KT::FSM {

template <class I>
class ReceiverList {
 public:
  void Add(I* receiver) {
    if (!receiver) return;
    Slot slot{receiver, nullptr};
    if (auto* object = dynamic_cast<engine::Object*>(receiver)) slot.control = object->Control();
    slots_.push_back(std::move(slot));
  }
  // Calls f(receiver) for each live receiver, in order, over the list as it was at the start.
  template <class F>
  void ForEach(F&& f) const {
    const auto snapshot = slots_;
    for (const auto& slot : snapshot) {
      if (slot.control && !slot.control->object) continue;
      f(*slot.receiver);
    }
  }
  std::size_t Count() const { return slots_.size(); }

 private:
  struct Slot {
    I* receiver;
    std::shared_ptr<engine::detail::ObjectControl> control;
  };
  std::vector<Slot> slots_;
};

}  // namespace KT::FSM
