#include "game/core/KT/Util/AsyncTask.h"

namespace KT::Util {

AsyncTask::AsyncTask() {
  for (auto& pool : container) {
    pool = std::make_unique<QueuePool<Job>>([](Job job) {
      try {
        job();
      } catch (...) {
        // The worker goes on with the next action.
      }
    });
  }
}

AsyncTask::~AsyncTask() = default;

bool AsyncTask::RunAsync(Job action) {
  auto& pool = *container[0];
  if (pool.State() != QueuePoolState::Eagering) return false;
  pool.Enqueue(std::move(action));
  return true;
}

void AsyncTask::Quit() {
  for (auto& pool : container) pool->QuitQueuePool();
}

void AsyncTask::WaitUntilIdle() {
  for (auto& pool : container) pool->WaitUntilIdle();
}

}  // namespace KT::Util
