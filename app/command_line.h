#pragma once
// The command line of `redline` (see docs: command line and automation).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace redline::app {

struct WindowSize {
  static constexpr int kMin = 100;
  static constexpr int kMax = 8192;
  int width = 0, height = 0;
};

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dataDir;  // unset: DefaultDataDirectory()
  std::optional<std::uint64_t> seed;             // unset: ResolveSeed()
  std::optional<std::int64_t> frames;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> frameTimes;
  bool cheats = false;
  // Open the sound device in a scripted or measured run too (a capture of
  // the sound through SDL's disk audio driver).
  bool sound = false;
  // The window's size in window units; unset: 540x960.
  std::optional<WindowSize> windowSize;
};

struct ParsedCommandLine {
  std::optional<Options> options;  // empty: exit at once with `exitStatus`
  int exitStatus = 0;              // 0 after --help / --version, 2 for a bad command line
};

// `args` excludes the program name. Help and version text go to `out`,
// errors to `errors`.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& errors);

// "redline X.Y.Z".
std::string VersionText();

// --seed when given; otherwise 1 in headless and scripted runs (reproducible), else `clockSeed`.
std::uint64_t ResolveSeed(const Options& options, std::uint64_t clockSeed);

}  // namespace redline::app
