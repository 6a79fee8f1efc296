/*
 * Keeps each component's position inside the component itself, as a slot in the list and one in
 * each callback's walk, so that removal needs no search. A removal only nulls those slots, and the
 * gaps are closed once no walk is running, which keeps the indices of a running walk valid. Starts
 * wait in a queue of their own, drained in rounds, and the walks pass over a component until its
 * start has been run.
 */
#include "engine/Core/World.h"

#include <algorithm>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace engine {

namespace {

// Whether the component's type overrides the frame callback. GCC resolves a bound member
// function pointer to the function the object's virtual call reaches; other compilers put
// every component in every walk.
bool Overrides(Component& c, FrameCallback which) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Fn = void (*)(Component*);
  switch (which) {
    case FrameCallback::FixedUpdate:
      return (Fn)(c.*(&Component::FixedUpdate)) != (Fn)(&Component::FixedUpdate);
    case FrameCallback::Update:
      return (Fn)(c.*(&Component::Update)) != (Fn)(&Component::Update);
    case FrameCallback::LateUpdate:
      return (Fn)(c.*(&Component::LateUpdate)) != (Fn)(&Component::LateUpdate);
    case FrameCallback::OnGUI:
      return (Fn)(c.*(&Component::OnGUI)) != (Fn)(&Component::OnGUI);
  }
#pragma GCC diagnostic pop
#endif
  (void)c;
  (void)which;
  return true;
}

// Closes gaps in place and keeps the order: [A, null, B] becomes [A, B], with B's stored slot
// going from 2 to 1. The stored slot must follow the move, since Unlist uses it as an index.
template <class T>
void CompactSlots(std::vector<Component*>& list, T slotOf) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (Component* c = list[i]) {
      slotOf(*c) = static_cast<int>(out);
      list[out++] = c;
    }
  }
  list.resize(out);
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

void World::List(Component* c) {
  auto& s = c->EngineState();
  if (s.frameSlot >= 0) return;
  // A component enabled again gets new slots at the end. If that happens during a walk, it is not
  // reached until the next one, because ForEachListed fixes its count at the start.
  s.frameSlot = static_cast<int>(listed_.size());
  listed_.push_back(c);
  for (int k = 0; k < kFrameCallbackCount; ++k) {
    if (!Overrides(*c, static_cast<FrameCallback>(k))) continue;
    s.walkSlot[k] = static_cast<int>(walks_[k].size());
    walks_[k].push_back(c);
  }
}

void World::Unlist(Component* c) {
  auto& s = c->EngineState();
  if (s.frameSlot < 0) return;
  listed_[static_cast<std::size_t>(s.frameSlot)] = nullptr;
  s.frameSlot = -1;
  for (int k = 0; k < kFrameCallbackCount; ++k) {
    if (s.walkSlot[k] < 0) continue;
    walks_[k][static_cast<std::size_t>(s.walkSlot[k])] = nullptr;
    s.walkSlot[k] = -1;
  }
  dirty_ = true;
  if (walking_ == 0) Compact();
}

void World::Compact() {
  // Moving entries during a walk would make its index skip some, so the outermost walk calls this
  // again as it ends.
  if (walking_ > 0 || !dirty_) return;
  CompactSlots(listed_, [](Component& c) -> int& { return c.EngineState().frameSlot; });
  for (int k = 0; k < kFrameCallbackCount; ++k)
    CompactSlots(walks_[k], [k](Component& c) -> int& { return c.EngineState().walkSlot[k]; });
  dirty_ = false;
}

void World::QueueStart(Component* c) {
  auto& s = c->EngineState();
  if (s.started || s.startQueued) return;
  s.startQueued = true;
  startQueue_.emplace_back(c);
}

void World::RunStarts() {
  // Components enabled by a Start get theirs in the same pass, so that every component
  // has started before its first Update. Bounded against endless chains of new objects.
  for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    // A Start may queue more components; swapping first keeps those additions out of the vector
    // being iterated. What is still queued after the last round waits for the next call.
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      auto& s = c->EngineState();
      s.startQueued = false;
      if (s.started || !s.enabledDelivered) continue;  // queued again at its next OnEnable
      // Set before the call, so a Start that throws is not run again.
      s.started = true;
      Guard(c, "Start", [c] { c->Start(); });
    }
  }
}

void World::Forget(Component* c) {
  // Entries are nulled, not erased, because Guard pops one entry per call. Nested callbacks can
  // list the same component more than once, so the loop does not stop at the first match.
  for (auto& p : calling_) {
    if (p == c) p = nullptr;
  }
}

void World::LogFailure(Component* c, const char* callback, const char* what) {
  std::string msg = "Exception in ";
  if (c) {
    msg += c->GetTypeName();
    msg += ".";
    msg += callback;
    msg += " on '";
    msg += c->GetGameObject() ? c->GetGameObject()->GetName() : std::string();
    msg += "'";
  } else {
    msg += callback;
    msg += " of a component destroyed during the call";
  }
  msg += ": ";
  msg += what;
  Log::Exception(msg);
}

void World::Reset() {
  for (Component* c : listed_) {
    if (!c) continue;
    // Components may outlive the reset, and List would refuse one that still held a slot.
    c->EngineState().frameSlot = -1;
    for (int& slot : c->EngineState().walkSlot) slot = -1;
  }
  listed_.clear();
  for (auto& walk : walks_) walk.clear();
  dirty_ = false;
  walking_ = 0;
  startQueue_.clear();
  calling_.clear();
}

}  // namespace engine
