#pragma once
// Counts the changes to the shape of the object trees: an object attached, detached, moved
// among its siblings, activated or deactivated, destroyed; a component added, taken, enabled
// or disabled. Walks whose result depends only on that shape (which objects are active below
// a root, which components they hold, in which order) keep their result while the count
// stays the same. Poses, sizes and field values are not counted.
#include <atomic>
#include <cstdint>

namespace engine::detail {

inline std::atomic<std::uint64_t> gTreeChanges{1};
inline void NoteTreeChange() { gTreeChanges.fetch_add(1, std::memory_order_relaxed); }
inline std::uint64_t TreeChanges() { return gTreeChanges.load(std::memory_order_relaxed); }

}  // namespace engine::detail
