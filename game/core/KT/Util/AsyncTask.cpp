/*
 * Wraps each action in a guard on the worker, so a failure ends in the log instead of leaving the
 * queue's job function. RunAsync tests the pool's state, enqueues, and in lock step blocks its
 * caller until the pool is idle.
 */
#include "game/core/KT/Util/AsyncTask.h"

#include <exception>
#include <string>

#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"

namespace KT::Util {

AsyncTask::AsyncTask() {
  for (auto& pool : container) {
    pool = std::make_unique<QueuePool<Job>>([](Job job) {
      engine::GuardedCall(job, [](const std::exception* e) {
        if (e)
          engine::Log::Error(std::string("AsyncTask: an action failed on the worker: ") + e->what() +
                             "; the worker goes on with the next one");
        else
          engine::Log::Error("AsyncTask: an action failed on the worker (unknown exception); the worker goes on "
                             "with the next one");
      });
    });
  }
}

AsyncTask::~AsyncTask() = default;

bool AsyncTask::RunAsync(Job action) {
  auto& pool = *container[0];
  if (pool.State() != QueuePoolState::Eagering) return false;
  // The state test and the enqueue are separate steps, so the enqueue's own answer counts as well.
  if (!pool.TryEnqueue(std::move(action))) return false;
  if (lockStep_) pool.WaitUntilIdle();
  return true;
}

void AsyncTask::Quit() {
  for (auto& pool : container) pool->QuitQueuePool();
}

void AsyncTask::WaitUntilIdle() {
  for (auto& pool : container) pool->WaitUntilIdle();
}

}  // namespace KT::Util
