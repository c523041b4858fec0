/*
 * Keeps coroutines and delayed calls in one list and moves them along with game time. Start runs a
 * routine to its first wait; Step then resumes those whose time or next frame has come and fires
 * due calls, and EndOfFrame resumes those waiting for the frame's end. Stopping and cancelling
 * only set a finished flag, and Sweep frees flagged entries after each pass, so a routine can stop
 * itself while running and indices hold during the loops.
 */
#include "engine/core/routines.h"

#include <algorithm>

#include "engine/core/log.h"

namespace redline {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineRunner::~RoutineRunner() {
  for (auto& entry : entries_)
    if (entry->routine) entry->routine.destroy();
}

RoutineId RoutineRunner::Start(std::weak_ptr<const void> owner, Routine routine, double now) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  // Read before the move below empties owner. The key is only compared, never dereferenced, so
  // StopAll and CancelInvoke need the same address the weak_ptr holds.
  entry->ownerKey = owner.lock().get();
  entry->owner = std::move(owner);
  // The runner owns the coroutine frame from here; the emptied parameter destroys nothing.
  entry->routine = std::exchange(routine.handle_, {});
  // Entries live on the heap, so ref survives the list growing when the routine starts others.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  Resume(ref, now);
  // Set after the first run so that a WaitForNextFrame reached there is not met by this frame's
  // Step.
  ref.startedThisFrame = true;
  return ref.id;
}

void RoutineRunner::Resume(Entry& entry, double now) {
  auto& promise = entry.routine.promise();
  promise.wait = Routine::Wait::None;
  entry.routine.resume();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& error) {
      log::Error("routine: {}", error.what());
    }
    entry.finished = true;
    return;
  }
  if (entry.routine.done()) {
    entry.finished = true;
    return;
  }
  if (promise.wait == Routine::Wait::Seconds) entry.dueAt = now + double(promise.seconds);
}

RoutineId RoutineRunner::Invoke(std::weak_ptr<const void> owner, std::function<void()> action, double now,
                                float delay, float repeatRate) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->ownerKey = owner.lock().get();
  entry->owner = std::move(owner);
  entry->action = std::move(action);
  entry->dueAt = now + double(std::max(delay, 0.0f));
  entry->repeatRate = repeatRate;
  RoutineId id = entry->id;
  entries_.push_back(std::move(entry));
  return id;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& entry : entries_)
    if (entry->id == id) entry->finished = true;
}

void RoutineRunner::StopAll(const void* owner) {
  for (auto& entry : entries_)
    if (entry->ownerKey == owner && entry->routine) entry->finished = true;
}

bool RoutineRunner::IsInvoking(const void* owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [owner](const auto& e) { return e->ownerKey == owner && !e->routine && !e->finished; });
}

void RoutineRunner::CancelInvoke(const void* owner) {
  for (auto& entry : entries_)
    if (entry->ownerKey == owner && !entry->routine) entry->finished = true;
}

void RoutineRunner::Step(double now) {
  // Entries added during this step wait for the next one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished) continue;
    if (entry.owner.expired()) {
      entry.finished = true;
      continue;
    }
    if (!entry.routine) {
      if (now + 1e-9 < entry.dueAt) continue;
      // Updated before the call, so a one-shot no longer counts as invoking while its action runs.
      // Repeats count from the due time, not from now: due at 1.0 with a rate of 0.5 and run at
      // 1.2, the next is due at 1.5.
      if (entry.repeatRate > 0.0f)
        entry.dueAt += entry.repeatRate;
      else
        entry.finished = true;
      try {
        entry.action();
      } catch (const std::exception& error) {
        log::Error("delayed call: {}", error.what());
      }
      continue;
    }
    const auto wait = entry.routine.promise().wait;
    const bool due = (wait == Routine::Wait::Seconds && now + 1e-9 >= entry.dueAt) ||
                     (wait == Routine::Wait::NextFrame && !entry.startedThisFrame) ||
                     wait == Routine::Wait::None;
    entry.startedThisFrame = false;
    if (due) Resume(entry, now);
  }
  Sweep();
}

void RoutineRunner::EndOfFrame(double now) {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    // Cleared here too, so a routine started after Step can resume in the next frame's Step.
    entry.startedThisFrame = false;
    if (entry.finished || !entry.routine) continue;
    if (entry.owner.expired()) {
      entry.finished = true;
      continue;
    }
    if (entry.routine.promise().wait == Routine::Wait::EndOfFrame) Resume(entry, now);
  }
  Sweep();
}

void RoutineRunner::Sweep() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->finished) return false;
    if (e->routine) e->routine.destroy();
    return true;
  });
}

}  // namespace redline
