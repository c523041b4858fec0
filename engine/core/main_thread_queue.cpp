/*
 * Collects posted callables under a mutex and runs them in posting order on the thread that calls
 * Drain.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace redline {

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    // Swapped out so that the work runs unlocked: a callable may Post again without deadlock.
    std::lock_guard lock(mutex_);
    batch.swap(work_);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& error) {
      log::Error("main-thread work: {}", error.what());
    }
  }
  return int(batch.size());
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}

MainThreadQueue& MainThreadQueue::Global() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace redline
