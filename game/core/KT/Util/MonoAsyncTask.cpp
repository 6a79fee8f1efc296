/*
 * Queued actions wait in two lists, one for the next update and one with due times, each with its
 * own mutex and an atomic count. Update publishes the game time, runs the immediate actions, then
 * the due delayed ones, and steps the coroutines last. Batches are taken out under the lock but
 * run after its release, so an action may queue or remove work without deadlock.
 */
#include "game/core/KT/Util/MonoAsyncTask.h"

#include <exception>

#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace KT::Util {
namespace {
// One failing action is logged and the rest of its batch still runs.
void RunGuarded(const engine::Action<>& action) {
  engine::GuardedCall(action, [](const std::exception* e) {
    if (e)
      engine::Log::Exception(*e, "KT::Util::MonoAsyncTask queued action");
    else
      engine::Log::Exception("KT::Util::MonoAsyncTask queued action: unknown failure");
  });
}
}  // namespace

void MonoAsyncTask::OnAwake() {
  if (auto* global = engine::GameObject::FindWithTag("Global"); global && global != GetGameObject()) {
    GetTransform()->SetParent(global->GetTransform(), false);
  }
  // Gives delays queued before the first Update a real starting time instead of 0.
  mTime = engine::Time::GetTime();
}

void MonoAsyncTask::QueueOnMainThread(const engine::Action<>& action, float time) {
  if (time > 0.0001f) {
    std::lock_guard lock(delayedLock_);
    // With the last update at 20.0 s, a delay of 1.5 is due at 21.5.
    _delayed.push_back({mTime.load(std::memory_order_relaxed) + time, action});
    delayedCount_.store(_delayed.size(), std::memory_order_release);
  } else {
    std::lock_guard lock(actionsLock_);
    _actions.push_back(action);
    actionCount_.store(_actions.size(), std::memory_order_release);
  }
}

void MonoAsyncTask::RemoveQueueOnMainThread(const engine::Action<>& action) {
  if (!action) return;
  // Items that a running update has already taken out for its batch are not found here.
  std::lock_guard lock(delayedLock_);
  for (auto it = _delayed.begin(); it != _delayed.end(); ++it) {
    if (it->action == action) {
      _delayed.erase(it);
      break;
    }
  }
  delayedCount_.store(_delayed.size(), std::memory_order_release);
}

void MonoAsyncTask::RemoveAllDelayedWork() {
  std::lock_guard lock(delayedLock_);
  _delayed.clear();
  delayedCount_.store(0, std::memory_order_release);
}

std::shared_ptr<Framework::CoroutineNode> MonoAsyncTask::addCoroutine(Framework::Fiber routine) {
  if (!routine) return nullptr;
  return scheduler.StartCoroutine(std::move(routine));
}

void MonoAsyncTask::Update() {
  const float now = engine::Time::GetTime();
  {
    std::lock_guard lock(delayedLock_);  // QueueOnMainThread reads mTime under this lock
    mTime.store(now, std::memory_order_relaxed);
  }
  if (actionCount_.load(std::memory_order_acquire) > 0) {
    {
      std::lock_guard lock(actionsLock_);
      _currentActions.clear();
      // Actions queued while the batch runs land in the emptied list and wait for the next update,
      // so an action that queues itself again cannot loop forever here.
      _currentActions.swap(_actions);
      actionCount_.store(0, std::memory_order_release);
    }
    for (const auto& action : _currentActions) RunGuarded(action);
    _currentActions.clear();
  }
  if (delayedCount_.load(std::memory_order_acquire) > 0) {
    {
      std::lock_guard lock(delayedLock_);
      _currentDelayed.clear();
      std::vector<DelayedQueueItem> later;
      // Due items keep their queueing order, not the order of their times: at 10.0, items due at
      // 9.8 and 9.5 run in that order if queued so.
      for (auto& item : _delayed) {
        (item.time <= now ? _currentDelayed : later).push_back(std::move(item));
      }
      _delayed.swap(later);
      delayedCount_.store(_delayed.size(), std::memory_order_release);
    }
    for (const auto& item : _currentDelayed) RunGuarded(item.action);
    _currentDelayed.clear();
  }
  // Coming last, this gives a routine started by one of the actions above its first step in the
  // same update.
  scheduler.UpdateAllCoroutines(static_cast<int>(engine::Time::GetFrameCount()), now);
}

}  // namespace KT::Util
