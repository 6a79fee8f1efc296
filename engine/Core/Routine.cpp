/*
 * Supplies the coroutine machinery behind Routine: pooled frames, waits and nesting. Each co_await
 * of a wait records its kind and target in the promise and suspends; the condition is not tested
 * here but left to whoever resumes the routine. A nested routine runs its first step inside the
 * parent's co_await, and hands control back to the parent when it ends. Its frame belongs to the
 * NestedAwaiter inside the parent's frame, so destroying the outermost frame takes the whole chain
 * with it.
 */
#include "engine/Core/Routine.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Core/RoutineScheduler.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BOLTMERE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BOLTMERE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BOLTMERE_POISON(p, n) ((void)(p), (void)(n))
#define BOLTMERE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

// Coroutine frames in size classes of 64 bytes up to 1 KiB, carved from slabs and reused;
// larger frames go to the heap. Slabs are kept for the life of the process. A free block
// is poisoned under AddressSanitizer, so a use of a destroyed frame is still caught.
class FramePool {
 public:
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kClasses = 16;
  static constexpr std::size_t kBlocksPerSlab = 64;

  static bool Pooled(std::size_t size) { return size <= kStep * kClasses; }

  void* Take(std::size_t size) {
    // Rounds up to a class: 1 to 64 bytes give class 0, 65 gives class 1 with 128-byte blocks,
    // 1024 gives class 15. A size of 0 would wrap around, so the callers send it to the heap.
    const std::size_t cls = (size + kStep - 1) / kStep - 1;
    const std::size_t bytes = (cls + 1) * kStep;
    std::lock_guard lock(mutex_);
    std::vector<void*>& list = free_[cls];
    if (list.empty()) {
      slabs_.push_back(std::make_unique<std::byte[]>(bytes * kBlocksPerSlab));
      std::byte* slab = slabs_.back().get();
      // Handed out from the slab's start: the last pushed is taken first.
      for (std::size_t i = kBlocksPerSlab; i-- > 0;) list.push_back(slab + i * bytes);
      // The whole slab starts poisoned, and each block is opened only when it is taken.
      BOLTMERE_POISON(slab, bytes * kBlocksPerSlab);
    }
    void* block = list.back();
    list.pop_back();
    BOLTMERE_UNPOISON(block, bytes);
    return block;
  }

  void Give(void* block, std::size_t size) {
    // Must stay the same formula as in Take, or a block would return to a list of another size.
    const std::size_t cls = (size + kStep - 1) / kStep - 1;
    // Done before the block is listed: after that another thread may take it, and a late poison
    // would hit a live frame.
    BOLTMERE_POISON(block, (cls + 1) * kStep);
    std::lock_guard lock(mutex_);
    free_[cls].push_back(block);
  }

 private:
  std::mutex mutex_;
  std::vector<void*> free_[kClasses];
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
};

FramePool& Frames() {
  static FramePool* pool = new FramePool();  // never destroyed: frames may outlive statics
  return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (size == 0 || !FramePool::Pooled(size)) return ::operator new(size);
  return Frames().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  // The same test as in operator new, so that a frame goes back to where it came from.
  if (size == 0 || !FramePool::Pooled(size)) {
    ::operator delete(frame);
    return;
  }
  Frames().Give(frame, size);
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // Destroying a suspended frame also runs the destructors of the locals it holds.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning the parent's handle resumes it without deepening the call stack. A routine with no
// parent yields to whoever resumed it; that includes a nested one that ends in its first step,
// before await_suspend has linked it. The frame stays suspended here, so Done and the stored error
// can still be read.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  Handle parent = h.promise().parent;
  if (parent) {
    // The parent resumes at once from its co_await of this routine.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
  }
  return std::noop_coroutine();
}

namespace {
void FrameWait(Routine::promise_type& p, Routine::WaitKind kind) {
  p.wait = kind;
  p.waitFrame = Time::GetFrameCount();
}
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  FrameWait(*this, WaitKind::NextFrame);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  // This wait is measured in passes, so waitFrame keeps its older value.
  waitPass = RoutineScheduler::EndOfFramePass();
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // Zero or negative times still suspend, as a one-frame wait.
  if (w.seconds <= 0) {
    FrameWait(*this, WaitKind::NextFrame);
  } else {
    FrameWait(*this, WaitKind::Seconds);
    // Kept as an absolute time: a wait of 0.5 begun at 12.0 ends at 12.5.
    waitTime = Time::GetTimeAsDouble() + w.seconds;
  }
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  if (w.seconds <= 0) {
    FrameWait(*this, WaitKind::NextFrame);
  } else {
    FrameWait(*this, WaitKind::SecondsRealtime);
    waitTime = Time::GetUnscaledTimeAsDouble() + w.seconds;
  }
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  // The predicate is not called here, so a condition that already holds still suspends the
  // routine.
  FrameWait(*this, WaitKind::Until);
  predicate = std::move(w.predicate);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  FrameWait(*this, WaitKind::While);
  predicate = std::move(w.predicate);
  return {};
}

Routine::AsyncAwaiter Routine::promise_type::await_transform(AsyncOperation& op) {
  // Kept alive when it is shared; otherwise its owner keeps it.
  FrameWait(*this, WaitKind::Async);
  async = &op;
  // For an operation not held by a shared_ptr, lock gives null and only the raw pointer remains.
  asyncKeep = op.weak_from_this().lock();
  return {this};
}

Routine::AsyncAwaiter Routine::promise_type::await_transform(AsyncOperation* op) {
  if (!op) {
    FrameWait(*this, WaitKind::NextFrame);
    return {this};
  }
  return await_transform(*op);
}

Routine::AsyncAwaiter Routine::promise_type::AwaitShared(std::shared_ptr<AsyncOperation> op) {
  FrameWait(*this, WaitKind::Async);
  async = op.get();
  asyncKeep = std::move(op);
  return {this};
}

void Routine::AsyncAwaiter::await_resume() const noexcept {
  // Lets go of the operation as the routine continues, so that a long-lived routine does not hold
  // on to a finished one.
  promise->async = nullptr;
  promise->asyncKeep.reset();
}

Routine::NestedAwaiter::~NestedAwaiter() {
  // Also reached when the parent is destroyed in mid-wait, which ends the nested routine too.
  if (child) child.destroy();
}

bool Routine::NestedAwaiter::await_ready() {
  // An empty Routine has nothing to run, so the parent carries on.
  if (!child) return true;
  child.resume();  // the first step runs at once
  // When the child ended in that step the parent never suspends and goes straight to await_resume.
  return child.done();
}

void Routine::NestedAwaiter::await_suspend(Handle h) {
  // Linked only now that the child is known to be waiting; the final awaiter undoes the parent's
  // side.
  h.promise().child = child;
  h.promise().wait = WaitKind::Nested;
  child.promise().parent = h;
}

void Routine::NestedAwaiter::await_resume() {
  if (child && child.promise().error) {
    std::exception_ptr e = child.promise().error;
    child.promise().error = nullptr;
    // If the parent does not catch it, its own promise stores it, so an error climbs one level at
    // a time.
    std::rethrow_exception(e);
  }
}

}  // namespace engine
