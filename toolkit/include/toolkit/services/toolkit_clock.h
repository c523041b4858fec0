#pragma once
// The toolkit's "now": the device's local clock in the field. Everything in
// the toolkit that measures time (ad pacing, play time, the stand-in
// services' load and show times) reads it here, so tests and the headless
// runner can drive it from a fixed epoch plus game time and stay
// deterministic.
#include <chrono>
#include <functional>
#include <utility>

namespace redline::toolkit {

class ToolkitClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;

  static TimePoint Now() {
    const Source& source = Slot();
    return source ? source() : std::chrono::system_clock::now();
  }

  // An empty source goes back to the system clock.
  static void SetSource(Source source) { Slot() = std::move(source); }

 private:
  static Source& Slot() {
    static Source source;
    return source;
  }
};

// A clock a test moves by hand; installs itself for its lifetime.
class ManualToolkitClock {
 public:
  explicit ManualToolkitClock(ToolkitClock::TimePoint start = ToolkitClock::TimePoint{} + std::chrono::hours(24 * 365 * 50))
      : now_(start) {
    ToolkitClock::SetSource([this] { return now_; });
  }
  ~ManualToolkitClock() { ToolkitClock::SetSource({}); }
  ManualToolkitClock(const ManualToolkitClock&) = delete;
  ManualToolkitClock& operator=(const ManualToolkitClock&) = delete;

  template <class Rep, class Period>
  void Advance(std::chrono::duration<Rep, Period> step) {
    now_ += std::chrono::duration_cast<ToolkitClock::TimePoint::duration>(step);
  }
  ToolkitClock::TimePoint now() const { return now_; }

 private:
  ToolkitClock::TimePoint now_;
};

}  // namespace redline::toolkit
