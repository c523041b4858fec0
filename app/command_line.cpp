#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "app/exit_status.h"

#ifndef REDLINE_VERSION
#error "REDLINE_VERSION must be defined by the build"
#endif

namespace redline::app {

std::string VersionText() {
  return std::string("redline ") + REDLINE_VERSION;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& errors) {
  CLI::App app{"Redline: rev a motorcycle on the dyno, upgrade it, race it.", "redline"};
  app.set_version_flag("--version", VersionText());
  app.footer(
      "Exit status: 0 ran (every expect held), 1 an expect failed, 2 bad script or command line,\n"
      "3 unusable save file, data directory or settings.");

  Options options;
  std::string script, dataDir, screenshot, frameTimes;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  app.add_flag("--headless", options.headless, "No window and no audio; fixed 1/60 s frames");
  auto* scriptOption =
      app.add_option("--script", script, "Run an automation script, then exit")->type_name("FILE");
  auto* dataDirOption =
      app.add_option(
             "--data-dir", dataDir,
             "Where the save file and log live (default $XDG_DATA_HOME/redline or ~/.local/share/redline)")
          ->type_name("DIR");
  auto* seedOption =
      app.add_option("--seed", seed, "Seed of the random generator (default 1 headless, else the clock)")
          ->type_name("N")
          ->check(CLI::NonNegativeNumber);
  auto* framesOption = app.add_option("--frames", frames, "Stop after N frames (unpaced)")
                           ->type_name("N")
                           ->check(CLI::NonNegativeNumber);
  auto* screenshotOption =
      app.add_option("--screenshot", screenshot, "With a window: save a PNG of the last frame before exit")
          ->type_name("FILE");
  auto* frameTimesOption =
      app.add_option("--frame-times", frameTimes,
                     "With a window: write each frame's milliseconds (game frame, drawing, swap) to FILE")
          ->type_name("FILE");
  app.add_flag("--cheats", options.cheats, "Start the cheat panel");
  // A script sets its own length through its commands.
  framesOption->excludes(scriptOption);

  // CLI11's vector form takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    return {std::nullopt, app.exit(e, out, errors)};
  } catch (const CLI::CallForVersion& e) {
    return {std::nullopt, app.exit(e, out, errors)};
  } catch (const CLI::ParseError& e) {
    errors << "redline: " << e.what() << "\nRun with --help for the options.\n";
    return {std::nullopt, kExitScriptError};
  }

  if (*scriptOption) options.script = script;
  if (*dataDirOption) options.dataDir = dataDir;
  if (*seedOption) options.seed = seed;
  if (*framesOption) options.frames = frames;
  if (*screenshotOption) options.screenshot = screenshot;
  if (*frameTimesOption) options.frameTimes = frameTimes;
  return {options, kExitOk};
}

std::uint64_t ResolveSeed(const Options& options, std::uint64_t clockSeed) {
  if (options.seed) return *options.seed;
  return options.headless || options.script ? 1 : clockSeed;
}

}  // namespace redline::app
