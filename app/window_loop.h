#pragma once
// The frame loop with a window: events, one engine frame (which draws and
// swaps through the render step), the frame cap.
#include <cstdint>
#include <functional>
#include <optional>

namespace redline {
class Engine;
}

namespace redline::app {

class GameWindow;

struct WindowLoopHooks {
  // Asked before every frame; true ends the loop.
  std::function<bool()> stopRequested;
};

// Runs until the player closes the window or the hooks stop it, or for
// `frameLimit` frames. A run with a frame limit is a measurement or a smoke
// test: its frames are exactly 1/60 s of game time and not paced. Otherwise
// a frame lasts the real time since the last one (at most 0.1 s, so a stall
// does not throw the game forward), and frames are capped at 60 a second:
// by vsync where the driver waits for it, by sleeping where it does not.
// Returns the number of frames run.
std::int64_t RunWindowLoop(Engine& engine, GameWindow& window, std::optional<std::int64_t> frameLimit,
                           const WindowLoopHooks& hooks);

}  // namespace redline::app
