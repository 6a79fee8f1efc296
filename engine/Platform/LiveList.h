#pragma once

#include <vector>

#include "engine/Core/Ref.h"

namespace engine {

// The enabled objects of one kind, in the order they were enabled, that the area's frame step
// walks (the area table, engine/App/EngineAreas.cpp). Emptied at the end of every run.
template <class T>
class LiveList {
 public:
  static void Add(T* item) { Items().push_back(Ref<T>(item)); }

  // Drops the item and any entry whose object is gone.
  static void Remove(const T* item) {
    std::erase_if(Items(), [item](const Ref<T>& r) { return !r || r.Get() == item; });
  }

  // A copy, so that a step may enable or disable others while the caller walks it.
  static std::vector<Ref<T>> Snapshot() { return Items(); }

  static void Clear() { Items().clear(); }

 private:
  static std::vector<Ref<T>>& Items() {
    static std::vector<Ref<T>> items;
    return items;
  }
};

}  // namespace engine
