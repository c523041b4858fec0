#pragma once
// `redline` without a script and without a window plays the demo session
// (game/autoplay/): the demo player plays the game and its log goes to
// stdout, until the demo's end or `--frames N`.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

namespace redline {
class Engine;
}

namespace redline::app {

// The demo's bound: 15 minutes of game time, or 20 s after the second bike
// is on the dyno, whichever comes first.
inline constexpr double kDemoMaxSeconds = 15.0 * 60.0;
inline constexpr int kDemoGoalBike = 1;  // "BIKE" of the second bike
inline constexpr double kDemoTailSeconds = 20.0;

// Plays the demo on `engine` (its loader scene or the game scene) for
// `frameLimit` frames, or to the demo's bound, or until stopRequested()
// says so; writes the log and a closing summary line to `out`.
void RunDemo(Engine& engine, std::optional<std::int64_t> frameLimit, const std::function<bool()>& stopRequested,
             std::ostream& out);

// A fresh folder under the system's temporary directory for a demo that was
// given no data directory, so it never plays on a player's save; removed
// with everything in it when this object goes.
class DemoDataDirectory {
 public:
  // Throws std::filesystem::filesystem_error naming the folder when it cannot be made.
  DemoDataDirectory();
  ~DemoDataDirectory();
  DemoDataDirectory(const DemoDataDirectory&) = delete;
  DemoDataDirectory& operator=(const DemoDataDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace redline::app
