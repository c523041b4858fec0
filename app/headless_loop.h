#pragma once
// The frame loop without a window: fixed 1/60 s frames of game time.
#include <cstdint>
#include <functional>
#include <optional>

namespace redline {
class Engine;
}

namespace redline::app {

struct HeadlessLoopHooks {
  // Asked before every frame; true ends the loop.
  std::function<bool()> stopRequested;
  // Called after every frame, last; empty: run as fast as possible.
  std::function<void()> pace;
  // Called just before and just after every frame (a player acting on the
  // game and watching what it did).
  std::function<void()> beforeFrame;
  std::function<void()> afterFrame;
};

// Runs `frameLimit` frames, or until stopRequested() says so when there is no
// limit. Returns the number of frames run.
std::int64_t RunHeadlessLoop(Engine& engine, std::optional<std::int64_t> frameLimit,
                             const HeadlessLoopHooks& hooks);

// Sleeps so that frames come 60 times per real second. After a stall (a
// frame far behind its slot) it starts over from now instead of racing to
// catch up. This is the only place in the program that sleeps.
class RealTimePacer {
 public:
  void WaitForNextFrame();

 private:
  std::optional<std::int64_t> nextFrameNanos_;
};

// Installs SIGINT and SIGTERM handlers that ask the loop to stop; the previous
// handlers come back when this object goes.
class StopOnSignals {
 public:
  StopOnSignals();
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

  bool Requested() const;

 private:
  using Handler = void (*)(int);
  Handler previousInterrupt_;
  Handler previousTerminate_;
};

}  // namespace redline::app
