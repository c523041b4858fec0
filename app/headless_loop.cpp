/*
 * Steps the engine by a fixed game time per frame, so real time affects only the pacing.
 * RealTimePacer and StopOnSignals are separate helpers whose calls fit the loop's pace and stop
 * hooks.
 */
#include "app/headless_loop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "app/automation/script_context.h"
#include "engine/runtime/engine.h"

namespace redline::app {
namespace {

// The type a signal handler may portably write; the handler sets nothing else.
volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int) {
  stopSignalled = 1;
}

constexpr std::int64_t kFrameNanos = 1'000'000'000 / 60;
constexpr std::int64_t kStallNanos = 250'000'000;

std::int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::int64_t RunHeadlessLoop(Engine& engine, std::optional<std::int64_t> frameLimit,
                             const HeadlessLoopHooks& hooks) {
  std::int64_t frames = 0;
  while (!frameLimit || frames < *frameLimit) {
    if (engine.quitRequested() || (hooks.stopRequested && hooks.stopRequested())) break;
    if (hooks.beforeFrame) hooks.beforeFrame();
    engine.Frame(kScriptFrameSeconds);
    ++frames;
    if (hooks.afterFrame) hooks.afterFrame();
    if (hooks.pace) hooks.pace();
  }
  return frames;
}

void RealTimePacer::WaitForNextFrame() {
  const std::int64_t now = NowNanos();
  // Slots advance from the previous slot, not from now, so small delays don't add up: a frame 5 ms
  // late sleeps about 11.7 ms instead of 16.7. A negative wait returns at once.
  if (!nextFrameNanos_ || now - *nextFrameNanos_ > kStallNanos) nextFrameNanos_ = now;
  *nextFrameNanos_ += kFrameNanos;
  std::this_thread::sleep_for(std::chrono::nanoseconds(*nextFrameNanos_ - now));
}

StopOnSignals::StopOnSignals() {
  // Cleared before the handlers go in, so an old request is forgotten but a signal caught by the
  // new handlers is not.
  stopSignalled = 0;
  previousInterrupt_ = std::signal(SIGINT, OnStopSignal);
  previousTerminate_ = std::signal(SIGTERM, OnStopSignal);
}

StopOnSignals::~StopOnSignals() {
  std::signal(SIGINT, previousInterrupt_);
  std::signal(SIGTERM, previousTerminate_);
}

bool StopOnSignals::Requested() const {
  return stopSignalled != 0;
}

}  // namespace redline::app
