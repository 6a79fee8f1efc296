#pragma once
// Engine-internal state of the running application that the frame loop walks: the list of
// components that get per-frame calls, the start queue, the destroy queues, and the guard
// that catches failures at every callback boundary. Not for game code.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Ref.h"

namespace engine {

// The callbacks the frame calls on every listed component. Each has its own walk holding only
// the components whose type overrides it, so a frame costs nothing for a callback left empty.
enum class FrameCallback { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr int kFrameCallbackCount = 4;

class World {
 public:
  static World& Get();

  // Components with OnEnable delivered, in order of enabling; removed slots are null until
  // the list is compacted outside any iteration.
  void List(Component* c);
  void Unlist(Component* c);
  // Calls f(c) for every listed, started, live component present when the walk began whose
  // type overrides the callback (the others would run the empty default).
  template <class F>
  void ForEachListed(FrameCallback which, const char* callback, F&& f);
  void Compact();
  std::size_t ListedCount() const { return listed_.size(); }
  const std::vector<Component*>& Listed() const { return listed_; }

  void QueueStart(Component* c);
  // Frame step 2.
  void RunStarts();

  // Calls f() with failures caught and logged naming the component and callback.
  template <class F>
  void Guard(Component* c, const char* callback, F&& f);
  // The component is being freed: forget it in the call stack.
  void Forget(Component* c);
  static void LogFailure(Component* c, const char* callback, const char* what);

  void Reset();

 private:
  std::vector<Component*> listed_;
  std::vector<Component*> walks_[kFrameCallbackCount];
  bool dirty_ = false;
  int walking_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> calling_;  // components whose callback is running, innermost last
};

template <class F>
void World::Guard(Component* c, const char* callback, F&& f) {
  calling_.push_back(c);
  GuardedCall(std::forward<F>(f), [&](const std::exception* e) {
    LogFailure(calling_.back(), callback, e ? e->what() : "unknown exception");
  });
  calling_.pop_back();
}

template <class F>
void World::ForEachListed(FrameCallback which, const char* callback, F&& f) {
  ++walking_;
  const std::vector<Component*>& walk = walks_[static_cast<int>(which)];
  const std::size_t n = walk.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = walk[i];
    if (!c || !c->EngineState().started || c->IsDestroyed()) continue;
    Guard(c, callback, [&] { f(c); });
  }
  if (--walking_ == 0 && dirty_) Compact();
}

}  // namespace engine
