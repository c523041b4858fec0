#include "app/window_loop.h"

#include <algorithm>
#include <chrono>

#include "app/automation/script_context.h"
#include "app/game_window.h"
#include "app/headless_loop.h"
#include "engine/runtime/engine.h"

namespace redline::app {

std::int64_t RunWindowLoop(Engine& engine, GameWindow& window, std::optional<std::int64_t> frameLimit,
                           const WindowLoopHooks& hooks) {
  using Clock = std::chrono::steady_clock;
  constexpr double kLongestFrame = 0.1;
  RealTimePacer pacer;  // waits only when vsync did not already
  std::int64_t frames = 0;
  auto last = Clock::now();
  while (!frameLimit || frames < *frameLimit) {
    if (engine.quitRequested() || (hooks.stopRequested && hooks.stopRequested())) break;
    if (!window.PollEvents()) break;
    window.SyncScreen();
    const auto start = Clock::now();
    float deltaTime = kScriptFrameSeconds;
    if (!frameLimit)
      deltaTime = float(std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, kLongestFrame));
    last = start;
    const std::int64_t shownBefore = window.framesShown();
    engine.Frame(deltaTime);
    ++frames;
    // A frame that showed nothing (the loader's) is not paced: the next one comes at once.
    if (!frameLimit && window.framesShown() != shownBefore) pacer.WaitForNextFrame();
  }
  return frames;
}

}  // namespace redline::app
