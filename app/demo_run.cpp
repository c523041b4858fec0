/*
 * Plays the demo by hanging a DemoSession on the headless loop's hooks, with no pacing, and then
 * sums it up in one line. DemoDataDirectory ties a temporary folder to an object's lifetime.
 */
#include "app/demo_run.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "app/headless_loop.h"
#include "game/autoplay/demo_session.h"
#include "game/world/global_manager.h"

namespace redline::app {

void RunDemo(Engine& engine, std::optional<std::int64_t> frameLimit, const std::function<bool()>& stopRequested,
             std::ostream& out) {
  autoplay::DemoSession demo(engine, &out);
  // Consulted only without a frame limit: 900 s at 1/60 s a frame is 54,000 frames. The caller's
  // stopRequested can end the run either way.
  const autoplay::DemoStop stop{.maxSeconds = kDemoMaxSeconds, .untilBike = kDemoGoalBike,
                                .tailSeconds = kDemoTailSeconds};
  // With a frame count the demo plays exactly that many frames.
  const HeadlessLoopHooks hooks{
      .stopRequested = [&] { return (stopRequested && stopRequested()) || (!frameLimit && demo.Over(stop)); },
      .pace = {},
      .beforeFrame = [&demo] { demo.BeforeFrame(); },
      .afterFrame = [&demo] { demo.AfterFrame(); }};
  RunHeadlessLoop(engine, frameLimit, hooks);
  const autoplay::DemoProgress& progress = demo.progress();
  out << autoplay::ClockStamp(demo.seconds())
      << fmt::format(" demo over: {} purchases, {} races ({} won), bike {} of {} unlocked\n", progress.purchases,
                     progress.races, progress.wins, GlobalManager::GetCurrentBike() + 1,
                     GlobalManager::GetCurrentLevel() + 1);
  out.flush();
}

DemoDataDirectory::DemoDataDirectory() {
  // mkdtemp writes the real name over the X's in place, so it needs this writable string, which
  // then becomes the path.
  std::string pattern = (std::filesystem::temp_directory_path() / "redline-demo-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::filesystem::filesystem_error("cannot make the demo's data directory", pattern,
                                            std::error_code(errno, std::generic_category()));
  path_ = pattern;
}

DemoDataDirectory::~DemoDataDirectory() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace redline::app
