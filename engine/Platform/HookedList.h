#pragma once

#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/Application.h"

namespace engine {

namespace detail {
inline void NoReset() {}
}  // namespace detail

// The enabled objects of one kind, stepped by `Step` at the frame's Animation hook: hooked on the
// first Add, emptied (then `Reset` called) at application shutdown, hooked again on the next Add.
template <class T, void (*Step)(), void (*Reset)() = &detail::NoReset>
class HookedList {
 public:
  static void Add(T* item) {
    EnsureHooked();
    Items().push_back(Ref<T>(item));
  }

  // Drops the item and any entry whose object is gone.
  static void Remove(const T* item) {
    std::erase_if(Items(), [item](const Ref<T>& r) { return !r || r.Get() == item; });
  }

  // A copy, so that a step may enable or disable others while the caller walks it.
  static std::vector<Ref<T>> Snapshot() { return Items(); }

 private:
  static std::vector<Ref<T>>& Items() {
    static std::vector<Ref<T>> items;
    return items;
  }

  static bool& Hooked() {
    static bool hooked = false;
    return hooked;
  }

  static void Unhook() {
    Application::RemoveHook(FrameHook::Animation, Action<>(Step));
    Items().clear();
    Reset();
    Hooked() = false;
  }

  static void EnsureHooked() {
    if (Hooked()) return;
    Hooked() = true;
    Application::RemoveHook(FrameHook::Animation, Action<>(Step));
    Application::AddHook(FrameHook::Animation, Action<>(Step));
    Application::RemoveShutdownListener(Action<>(&Unhook));
    Application::AddShutdownListener(Action<>(&Unhook));
  }
};

}  // namespace engine
