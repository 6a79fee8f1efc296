#pragma once
// Delayed named-method calls (Component::Invoke/InvokeRepeating), due in scaled time and
// fired in the frame's routine step. An invoke still fires while its object is inactive and
// is dropped when its component is destroyed. Engine-internal.
#include <string_view>

namespace engine {

class Component;

class Invoker {
 public:
  // repeatRate <= 0: once.
  static void Add(Component& c, std::string_view name, float seconds, float repeatRate);
  // name null: every invoke of the component.
  static void Cancel(Component& c, const std::string_view* name);
  static bool IsInvoking(const Component& c, const std::string_view* name);
  // Fires every invoke due by now that was pending when the step began, earliest first.
  static void RunDue();
  static void Clear();
};

}  // namespace engine
