#pragma once
// An SDK's event: a list of listeners (comparable actions) called in the order added.
#include <algorithm>
#include <vector>

#include "engine/Core/Action.h"

namespace engine::sdk {

template <class... Args>
class SdkEvent {
 public:
  void Add(const Action<Args...>& a) {
    if (a) listeners_.push_back(a);
  }
  void Remove(const Action<Args...>& a) {
    auto it = std::find(listeners_.begin(), listeners_.end(), a);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  SdkEvent& operator+=(const Action<Args...>& a) {
    Add(a);
    return *this;
  }
  SdkEvent& operator-=(const Action<Args...>& a) {
    Remove(a);
    return *this;
  }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // listeners may change the list
    for (const auto& l : copy) l(args...);
  }
  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<Action<Args...>> listeners_;
};

}  // namespace engine::sdk
