#pragma once
// A list of listeners that a widget invokes (a button's click, a slider's value change).
// Listeners are comparable actions, so the same method on the same object can be removed.
// Invoke calls a snapshot of the list; a listener that throws is logged and the rest still
// run.
#include <algorithm>
#include <exception>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  void AddListener(const Action<Args...>& a) {
    if (a) listeners_.push_back(a);
  }
  // Removes every registration equal to `a`.
  void RemoveListener(const Action<Args...>& a) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), a), listeners_.end());
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    std::vector<Action<Args...>> snapshot = listeners_;
    for (const auto& l : snapshot) {
      GuardedCall([&] { l(args...); }, [](const std::exception* e) {
        if (e)
          Log::Exception(*e, "UI event listener");
        else
          Log::Exception("UI event listener: unknown exception");
      });
    }
  }

 private:
  std::vector<Action<Args...>> listeners_;
};

}  // namespace engine
