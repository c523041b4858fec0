// The command line: what each option sets, which lines are refused with
// status 2, and the defaults that depend on the mode and the environment.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_directory.h"
#include "app/exit_status.h"

namespace redline::app {
namespace {

// Checks how an argument list becomes options, and how the seed and the data directory are chosen
// when no option settles them. This helper gives the parser string streams and hands their text
// back to callers that ask for it, so nothing reaches the terminal. An accepted line yields
// options; a refused one, or one that only prints, yields an exit status without them. The clock
// value and the environment lookup are passed in as arguments, so the default rules are tested
// with fixed inputs.
ParsedCommandLine Parse(const std::vector<std::string>& args, std::string* out = nullptr,
                        std::string* errors = nullptr) {
  std::ostringstream outStream, errorStream;
  ParsedCommandLine parsed = ParseCommandLine(args, outStream, errorStream);
  // Assignment replaces the caller's earlier text, so one string can serve several calls, as in
  // the version and help test.
  if (out) *out = outStream.str();
  if (errors) *errors = errorStream.str();
  return parsed;
}

TEST(CommandLine, NoArgumentsMeansTheWindowWithEveryDefault) {
  const ParsedCommandLine parsed = Parse({});
  // An assertion rather than an expectation, because the lines below dereference the options.
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_FALSE(parsed.options->script);
  EXPECT_FALSE(parsed.options->dataDir);
  // A seed not given stays empty instead of getting a default here; ResolveSeed needs that
  // difference to choose one later.
  EXPECT_FALSE(parsed.options->seed);
  EXPECT_FALSE(parsed.options->frames);
  EXPECT_FALSE(parsed.options->screenshot);
  EXPECT_FALSE(parsed.options->cheats);
}

TEST(CommandLine, EveryOptionLandsInItsField) {
  // The seed is the largest unsigned 64-bit number, so a parser going through a signed type would
  // fail. --frames is left out because it is refused together with --script, and gets its own line
  // below.
  const ParsedCommandLine parsed = Parse({"--headless", "--script", "a.rl", "--data-dir", "/tmp/d", "--seed",
                                          "18446744073709551615", "--screenshot", "s.png", "--cheats"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->script, std::filesystem::path("a.rl"));
  EXPECT_EQ(parsed.options->dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(parsed.options->seed, 18446744073709551615ull);
  EXPECT_EQ(parsed.options->screenshot, std::filesystem::path("s.png"));
  EXPECT_TRUE(parsed.options->cheats);

  const ParsedCommandLine frames = Parse({"--frames", "0"});
  ASSERT_TRUE(frames.options);
  // Zero is a given count, not an absent one: an empty optional would not compare equal to 0.
  EXPECT_EQ(frames.options->frames, 0);

  const ParsedCommandLine window = Parse({"--window-size", "1280x720"});
  ASSERT_TRUE(window.options);
  ASSERT_TRUE(window.options->windowSize);
  EXPECT_EQ(window.options->windowSize->width, 1280);
  EXPECT_EQ(window.options->windowSize->height, 720);
}

class RefusedCommandLineTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RefusedCommandLineTest, ExitsWithStatusTwoAndSaysWhy) {
  std::string errors;
  const ParsedCommandLine parsed = Parse(GetParam(), nullptr, &errors);
  EXPECT_FALSE(parsed.options);
  // A refused command line shares its exit status with a script error.
  EXPECT_EQ(parsed.exitStatus, kExitScriptError);
  EXPECT_NE(errors.find("redline: "), std::string::npos) << errors;
  EXPECT_NE(errors.find("--help"), std::string::npos) << errors;
  EXPECT_LT(errors.size(), 200u) << "a short message for a person: " << errors;
}

// The numbers probe the edges: 1000000001 is one past the frame bound, and 18446744073709551616 is
// one past the largest seed and must not wrap to 0. An option whose value is missing and one whose
// value is empty are both refused. Tests are named by index because the arguments hold characters
// that a GoogleTest name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--frames", "-1"},
                      std::vector<std::string>{"--frames", "ten"}, std::vector<std::string>{"--seed", "x"},
                      std::vector<std::string>{"--seed", "-1"}, std::vector<std::string>{"--script"},
                      std::vector<std::string>{"--frames", "3", "--script", "a.rl"},
                      std::vector<std::string>{"stray"}, std::vector<std::string>{"--frames", "1000000001"},
                      std::vector<std::string>{"--frames", "99999999999999999999999"},
                      std::vector<std::string>{"--seed", "junk"}, std::vector<std::string>{"--seed", "1.5"},
                      std::vector<std::string>{"--seed", "18446744073709551616"},
                      std::vector<std::string>{"--data-dir", ""}, std::vector<std::string>{"--script", ""}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(CommandLine, BadValuesAreNamedWithWhatTheOptionTakes) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The window sizes 99 and 8193 lie just outside the range 100 to 8192; the other bad sizes lack
  // a part or carry a trailing "x".
  for (const Case& bad : std::vector<Case>{
           {{"--frames", "-1"}, "--frames takes a whole number of frames from 0 to 1000000000, not \"-1\""},
           {{"--seed", "junk"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"junk\""},
           {{"--data-dir", ""}, "--data-dir takes a directory, not an empty name"},
           {{"--window-size", "1280"}, "--window-size takes WIDTHxHEIGHT, each from 100 to 8192, not \"1280\""},
           {{"--window-size", "99x720"}, "--window-size takes WIDTHxHEIGHT, each from 100 to 8192, not \"99x720\""},
           {{"--window-size", "1280x8193"},
            "--window-size takes WIDTHxHEIGHT, each from 100 to 8192, not \"1280x8193\""},
           {{"--window-size", "x720"}, "--window-size takes WIDTHxHEIGHT, each from 100 to 8192, not \"x720\""},
           {{"--window-size", "1280x720x"},
            "--window-size takes WIDTHxHEIGHT, each from 100 to 8192, not \"1280x720x\""},
       }) {
    std::string errors;
    EXPECT_FALSE(Parse(bad.args, nullptr, &errors).options);
    // The whole error text is compared, so any extra line or changed wording fails.
    EXPECT_EQ(errors, "redline: " + bad.message + "\nRun with --help for the options.\n");
  }
  // The bound is inclusive: this count is accepted, while one more is among the refused lines.
  const ParsedCommandLine longest = Parse({"--frames", "1000000000"});
  ASSERT_TRUE(longest.options);
  EXPECT_EQ(longest.options->frames, 1'000'000'000);
}

TEST(CommandLine, VersionAndHelpPrintAndExitWithStatusZero) {
  std::string out;
  ParsedCommandLine version = Parse({"--version"}, &out);
  // Options are missing here as they are for a refused line; only the exit status tells the two
  // apart.
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitStatus, kExitOk);
  EXPECT_EQ(out, std::string("redline ") + REDLINE_VERSION + "\n");

  ParsedCommandLine help = Parse({"--help"}, &out);
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitStatus, kExitOk);
  for (const char* option : {"--headless", "--script", "--data-dir", "--seed", "--frames", "--screenshot",
                             "--cheats", "--version"})
    EXPECT_NE(out.find(option), std::string::npos) << option;
  EXPECT_NE(out.find("0 to 1000000000"), std::string::npos) << "the frame bound is documented";
}

TEST(CommandLine, SeedIsFixedHeadlessAndFromTheClockOtherwise) {
  Options options;
  // The second argument plays the clock. One Options object is changed step by step, so the order
  // of the checks matters: no seed in a window gives the clock's 777, headless gives a fixed 1,
  // and an explicit 42 wins in both modes.
  EXPECT_EQ(ResolveSeed(options, 777), 777u);
  options.headless = true;
  EXPECT_EQ(ResolveSeed(options, 777), 1u);
  options.seed = 42;
  EXPECT_EQ(ResolveSeed(options, 777), 42u);
  options.headless = false;
  EXPECT_EQ(ResolveSeed(options, 777), 42u);
}

struct DataDirCase {
  std::map<std::string, std::string> environment;
  // Empty when the environment gives no usable directory.
  std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the type.
void PrintTo(const DataDirCase& c, std::ostream* os) {
  for (const auto& [name, value] : c.environment) *os << name << "='" << value << "' ";
}

class DataDirectoryTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirectoryTest, FollowsTheXdgRules) {
  const auto& environment = GetParam().environment;
  // Keeps an unset variable (no value) apart from one set to an empty string, since the cases
  // cover both.
  auto lookup = [&environment](const char* name) -> std::optional<std::string> {
    if (auto found = environment.find(name); found != environment.end()) return found->second;
    return std::nullopt;
  };
  const auto dir = DefaultDataDirectory(lookup);
  if (GetParam().expected) {
    ASSERT_TRUE(dir);
    EXPECT_EQ(dir->string(), *GetParam().expected);
  } else {
    // The streamed text is evaluated only on failure, which is when a directory is there to
    // dereference.
    EXPECT_FALSE(dir) << dir->string();
  }
}

// An absolute XDG_DATA_HOME wins. An empty or relative one is ignored: "rel/data" with HOME
// "/home/u" gives "/home/u/.local/share/redline". With HOME empty or unset as well, there is no
// directory.
INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirectoryTest,
    ::testing::Values(
        DataDirCase{{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/redline"},
        DataDirCase{{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/redline"},
        DataDirCase{{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/redline"},
        DataDirCase{{{"HOME", "/home/u"}}, "/home/u/.local/share/redline"},
        DataDirCase{{{"HOME", ""}}, std::nullopt}, DataDirCase{{}, std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace redline::app
