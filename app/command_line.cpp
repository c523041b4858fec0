/*
 * Turns the program's arguments into an Options value, or into an exit status when the run should
 * not start. CLI11 recognises the options and collects those that take a value as raw text; a
 * second pass converts each one that was given and throws BadValue at the first that does not fit.
 * Both kinds of failure end as one message on the error stream with kExitScriptError. ResolveSeed
 * works on the parsed options and gets the clock's seed from its caller.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <limits>

#include "app/automation/script_error.h"
#include "app/automation/script_numbers.h"
#include "app/exit_status.h"

#ifndef REDLINE_VERSION
#error "REDLINE_VERSION must be defined by the build"
#endif

namespace redline::app {
namespace {

// A short message instead of CLI11's (which prints a range of 309 digits).
struct BadValue {
  // Holds the text without the "redline: " prefix, which the handler in ParseCommandLine adds.
  std::string message;
};

// `text` as a whole number from 0 to `max` in plain decimal digits, or BadValue.
template <class Number>
Number WholeNumber(const char* option, const std::string& text, const char* what, Number max) {
  Number value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or '+', and reports a number too big for the type as an
  // error. Comparing `stop` with `end` refuses trailing text: "12x" stops at the 'x'. The test for
  // a negative value matters for the signed frame count.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0 || value > max)
    throw BadValue{fmt::format("{} takes {} from 0 to {}, not \"{}\"", option, what, max, text)};
  return value;
}

std::filesystem::path NonEmptyPath(const char* option, const std::string& text, const char* what) {
  if (text.empty()) throw BadValue{fmt::format("{} takes {}, not an empty name", option, what)};
  return text;
}

// "WIDTHxHEIGHT", each side within the window bounds, or BadValue.
WindowSize WindowSizeValue(const std::string& text) {
  // Shared by the three checks below, so a missing 'x', a malformed number and a side out of
  // bounds give the same message.
  const auto bad = [&text] {
    return BadValue{fmt::format("--window-size takes WIDTHxHEIGHT, each from {} to {}, not \"{}\"",
                                WindowSize::kMin, WindowSize::kMax, text.substr(0, kMaxQuotedLineChars))};
  };
  const std::size_t x = text.find('x');
  if (x == std::string::npos) throw bad();
  WindowSize size;
  const char* end = text.data() + text.size();
  // Each side must use up its whole part of the text. For "540x960" the 'x' is at 3, so the width
  // is read from the first three characters and the height from offset 4; "540x960x2" fails
  // because the height stops at the second 'x'.
  const auto [widthStop, widthError] = std::from_chars(text.data(), text.data() + x, size.width);
  const auto [heightStop, heightError] = std::from_chars(text.data() + x + 1, end, size.height);
  if (widthError != std::errc() || widthStop != text.data() + x || heightError != std::errc() ||
      heightStop != end || x == 0 || x + 1 == text.size())
    throw bad();
  for (int side : {size.width, size.height})
    if (side < WindowSize::kMin || side > WindowSize::kMax) throw bad();
  return size;
}

}  // namespace

std::string VersionText() {
  return std::string("redline ") + REDLINE_VERSION;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& errors) {
  CLI::App app{"Redline: rev a motorcycle on the dyno, upgrade it, race it.", "redline"};
  app.set_version_flag("--version", VersionText());
  app.footer(
      "Exit status: 0 ran (every expect held), 1 an expect failed, 2 bad script or command line,\n"
      "3 unusable save file, data directory or settings (or progress stopped being saved), 4 internal "
      "error.");

  Options options;
  // Kept as text so that CLI11 does not convert them and word the errors itself; the second pass
  // below does both.
  std::string script, dataDir, screenshot, frameTimes, seed, frames, windowSize;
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
          ->type_name("N");
  auto* framesOption =
      app.add_option(
             "--frames", frames,
             fmt::format("Stop after N frames (unpaced), 0 to {} (a script's frames and wait have the "
                         "same bound)",
                         kMaxScriptFrames))
          ->type_name("N");
  auto* screenshotOption =
      app.add_option("--screenshot", screenshot, "With a window: save a PNG of the last frame before exit")
          ->type_name("FILE");
  auto* frameTimesOption =
      app.add_option("--frame-times", frameTimes,
                     "With a window: write each frame's milliseconds (game frame, drawing, swap) to FILE")
          ->type_name("FILE");
  auto* windowSizeOption =
      app.add_option("--window-size", windowSize, "With a window: its size in window units (default 540x960)")
          ->type_name("WxH");
  app.add_flag("--cheats", options.cheats, "Put the cheat panel (a debug overlay for testers) into the game scene");
  app.add_flag("--sound", options.sound, "With a window: play sound in a scripted or --frames run too");
  // A script sets its own length through its commands.
  framesOption->excludes(scriptOption);

  // CLI11's vector form takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // The help and version exceptions derive from CLI::ParseError, so their handlers must come
  // first; otherwise --help would be reported as a bad command line.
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

  try {
    // An option tests true when it appeared on the command line, whatever its value. An empty
    // value is therefore refused here, while an absent option leaves its field unset for the
    // default to apply.
    if (*scriptOption) options.script = NonEmptyPath("--script", script, "a script file");
    if (*dataDirOption) options.dataDir = NonEmptyPath("--data-dir", dataDir, "a directory");
    if (*seedOption)
      options.seed = WholeNumber("--seed", seed, "a whole number", std::numeric_limits<std::uint64_t>::max());
    if (*framesOption)
      options.frames = WholeNumber("--frames", frames, "a whole number of frames", kMaxScriptFrames);
    if (*screenshotOption) options.screenshot = NonEmptyPath("--screenshot", screenshot, "a PNG file");
    if (*frameTimesOption) options.frameTimes = NonEmptyPath("--frame-times", frameTimes, "a file");
    if (*windowSizeOption) options.windowSize = WindowSizeValue(windowSize);
  } catch (const BadValue& bad) {
    errors << "redline: " << bad.message << "\nRun with --help for the options.\n";
    return {std::nullopt, kExitScriptError};
  }
  return {options, kExitOk};
}

std::uint64_t ResolveSeed(const Options& options, std::uint64_t clockSeed) {
  // Tests whether a seed is present, not its value, so --seed 0 is honoured. A windowed run with
  // --frames but no script still takes the clock's seed.
  if (options.seed) return *options.seed;
  return options.headless || options.script ? 1 : clockSeed;
}

}  // namespace redline::app
