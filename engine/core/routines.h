#pragma once
// Routines (coroutines that wait for game time or the end of the frame) and
// delayed calls. Both belong to an owner and die quietly with it.
//
//   Routine Blink(Image& image) {
//     co_await WaitForSeconds{0.5f};
//     ...
//     co_await WaitForEndOfFrame{};
//   }
//   runner.Start(owner, Blink(image));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace redline {

struct WaitForSeconds {
  float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForNextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, Seconds, EndOfFrame, NextFrame };
  struct promise_type {
    Wait wait = Wait::None;
    double resumeAt = 0.0;  // game time, for Wait::Seconds
    float seconds = 0.0f;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitForSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitForEndOfFrame) {
      wait = Wait::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(WaitForNextFrame) {
      wait = Wait::NextFrame;
      return {};
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

using RoutineId = std::uint64_t;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  // Frees the routines still waiting (their frames and locals).
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine up to its first wait at once (as a call would), then
  // resumes it in later steps. `now` is the current game time.
  RoutineId Start(std::weak_ptr<const void> owner, Routine routine, double now);
  void Stop(RoutineId id);
  void StopAll(const void* owner);

  // Calls `action` once game time reaches now + delay (a delay of 0: in this
  // frame's routine step). With repeatRate > 0 it repeats at that interval.
  RoutineId Invoke(std::weak_ptr<const void> owner, std::function<void()> action, double now, float delay,
                   float repeatRate = 0.0f);
  bool IsInvoking(const void* owner) const;
  void CancelInvoke(const void* owner);

  // The frame loop's routine step (game time at the start of this frame) and
  // its end-of-frame step.
  void Step(double now);
  void EndOfFrame(double now);

  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    std::weak_ptr<const void> owner;
    const void* ownerKey;
    Routine::Handle routine;  // empty for delayed calls
    std::function<void()> action;
    double dueAt = 0.0;
    float repeatRate = 0.0f;
    bool startedThisFrame = false;
    bool finished = false;
  };
  void Resume(Entry& entry, double now);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace redline
