// Parsing scripts: which lines become which commands, and how each kind of
// bad line is reported (line number, offending text, cause).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/automation/script.h"
#include "app/automation/script_numbers.h"
#include "app/automation/standard_commands.h"
#include "tests/support/temp_dir.h"

namespace redline::app {
namespace {

// Feeds script text to ParseScript and checks both outcomes: steps with their command, arguments
// and place, or a ScriptError with the line, the quoted text and the cause. A GoodLine holds one
// line and what it should become; BadScript is its counterpart for refusals. The tables use the
// standard commands, while the tests of name matching and of refusing a script as a whole register
// small commands of their own. The rest covers reading script files, cutting long quotes and
// turning seconds into frames.
struct GoodLine {
  std::string text;
  std::string command;
  std::vector<std::string> args;
};

// Readable test names in ctest and failure output (control characters escaped).
std::string Shown(const std::string& text) {
  std::string shown;
  // Only the control characters used in the tables are escaped; anything else, a backslash
  // included, passes through unchanged.
  for (char c : text) {
    if (c == '\n')
      shown += "\\n";
    else if (c == '\r')
      shown += "\\r";
    else if (c == '\t')
      shown += "\\t";
    else
      shown += c;
  }
  return shown;
}

// GoodLine has no stream operator, so without this overload GoogleTest would print the struct's
// raw bytes.
void PrintTo(const GoodLine& line, std::ostream* os) {
  *os << Shown(line.text);
}

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, BecomesTheCommandWithItsArguments) {
  const Script script = ParseScript(GetParam().text, "test.rl", StandardCommands());
  // Stops the test before steps[0] is read if the line gave no step.
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.steps[0].command, GetParam().command);
  EXPECT_EQ(script.steps[0].args, GetParam().args);
  EXPECT_EQ(script.steps[0].where.line, 1);
}

// A # starts a comment only at the start of a word: in "NAME = No#1 # a comment" the first one
// stays in the value and the second cuts the line. The trailing \r is dropped, so files with
// Windows line ends parse too. "expect store NAME =" is complete with two arguments, which allows
// an empty expected value.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodLineTest,
    ::testing::Values(GoodLine{"frames 3", "frames", {"3"}}, GoodLine{"  wait 1.5  ", "wait", {"1.5"}},
                      GoodLine{"\thold 0.5\r", "hold", {"0.5"}}, GoodLine{"press # finger down", "press", {}},
                      GoodLine{"print store Bike_0", "print store", {"Bike_0"}},
                      GoodLine{"expect store MONEY = 100", "expect store", {"MONEY", "=", "100"}},
                      GoodLine{"expect store NAME = No#1 # a comment", "expect store", {"NAME", "=", "No#1"}},
                      GoodLine{"expect store NAME =", "expect store", {"NAME", "="}}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  const Script script = ParseScript(
      "# a fresh install\n"
      "\n"
      "   \t\n"
      "frames 1\n"
      "    # indented comment\n"
      "press\r\n"
      "wait 2 # two seconds\n",
      "test.rl", StandardCommands());
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].where.line, 4);
  EXPECT_EQ(script.steps[1].where.line, 6);
  EXPECT_EQ(script.steps[2].where.line, 7);
  // The kept text has already lost its comment and the space before it.
  EXPECT_EQ(script.steps[2].where.text, "wait 2");
}

TEST(ScriptParser, EmptyScriptHasNoSteps) {
  // Text without any command is a valid script with nothing to do, not an error.
  EXPECT_TRUE(ParseScript("", "test.rl", StandardCommands()).steps.empty());
  EXPECT_TRUE(ParseScript("# only\n\n", "test.rl", StandardCommands()).steps.empty());
}

struct BadScript {
  std::string text;
  int line;
  std::string offending;  // the line's text as the message quotes it
  std::string cause;      // a fragment of the cause
};

void PrintTo(const BadScript& bad, std::ostream* os) {
  *os << Shown(bad.text);
}

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedNamingTheLineTheTextAndTheCause) {
  const BadScript& bad = GetParam();
  try {
    ParseScript(bad.text, "bad.rl", StandardCommands());
    FAIL() << "parsed: " << bad.text;
  } catch (const ScriptError& error) {
    const std::string message = error.what();
    // where() is an optional, so it has to be checked before the line number is read through it.
    ASSERT_TRUE(error.where().has_value()) << message;
    EXPECT_EQ(error.where()->line, bad.line) << message;
    EXPECT_NE(message.find("bad.rl:" + std::to_string(bad.line) + ":"), std::string::npos) << message;
    EXPECT_NE(message.find("\"" + bad.offending + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(bad.cause), std::string::npos) << message;
  }
}

// "release#x" stays one word, because its # follows no space, and so is not taken for release.
// "frames -1" is a well-formed number refused for its sign, while 1.5 is malformed because frames
// are whole. "inf" is refused although the usual conversions to floating point accept it. "expect
// store = 1" lacks its KEY, and the variant without "=" is refused with the same usage text.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScriptTest,
    ::testing::Values(
        BadScript{"frames 1\njump 3", 2, "jump 3", "unknown command"},
        BadScript{"print", 1, "print", "unknown command"},
        BadScript{"release#x", 1, "release#x", "unknown command"},
        BadScript{"print wallet", 1, "print wallet", "unknown command"},
        BadScript{"print money now", 1, "print money now", "takes 0 arguments, got 1"},
        BadScript{"# c\nframes", 2, "frames", "takes 1 argument, got 0"},
        BadScript{"frames 1 2", 1, "frames 1 2", "takes 1 argument, got 2"},
        BadScript{"press now", 1, "press now", "takes 0 arguments, got 1"},
        BadScript{"print store", 1, "print store", "usage: print store KEY"},
        BadScript{"\n\n\nframes x", 4, "frames x", "malformed number 'x'"},
        BadScript{"frames 1.5", 1, "frames 1.5", "malformed number '1.5'"},
        BadScript{"frames -1", 1, "frames -1", "cannot be negative"},
        BadScript{"frames 99999999999999999999", 1, "frames 99999999999999999999", "too large"},
        BadScript{"wait abc", 1, "wait abc", "malformed number 'abc'"},
        BadScript{"wait 1s", 1, "wait 1s", "malformed number '1s'"},
        BadScript{"wait inf", 1, "wait inf", "malformed number 'inf'"},
        BadScript{"hold -0.5", 1, "hold -0.5", "cannot be negative"},
        BadScript{"expect store MONEY 100", 1, "expect store MONEY 100", "usage: expect store KEY = VALUE"},
        BadScript{"expect store = 1", 1, "expect store = 1", "usage: expect store KEY = VALUE"},
        BadScript{"cheat", 1, "cheat", "usage: cheat TEXT [VALUE]"},
        BadScript{"cheat \"Add money", 1, "cheat \"Add money", "is not closed"},
        BadScript{"cheat \"Add\"money", 1, "cheat \"Add\"money", "a space must follow the closing quote"},
        BadScript{"cheat \"\" 1", 1, "cheat \"\" 1", "the entry's text is empty"},
        BadScript{"cheat LEVEL \"5", 1, "cheat LEVEL \"5", "unmatched quote"}),
    [](const auto& info) { return "Script" + std::to_string(info.index); });

TEST(ScriptParser, RefusesTheWholeScriptBeforeAnyStepRuns) {
  CommandRegistry commands;
  int ran = 0;
  // The outer function runs while parsing and builds the action; only the inner one, run as a
  // step, counts. The two good lines before "bogus" therefore leave ran at 0.
  commands.Add("count", "", 0,
               [&ran](const CommandArgs&) -> ScriptAction { return [&ran](ScriptContext&) { ++ran; }; });
  EXPECT_THROW(ParseScript("count\ncount\nbogus\n", "test.rl", commands), ScriptError);
  EXPECT_EQ(ran, 0);
}

TEST(ScriptParser, UnreadableFileNamesThePathAndTheCause) {
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "redline-no-such-script.rl";
  try {
    LoadScript(missing, StandardCommands());
    FAIL();
  } catch (const ScriptError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(missing.string()), std::string::npos) << message;
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
  }
  try {
    // On Linux a directory can be opened for reading, so a successful open alone does not prove
    // there is a script to read.
    LoadScript(std::filesystem::temp_directory_path(), StandardCommands());
    FAIL();
  } catch (const ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("directory"), std::string::npos) << error.what();
  }
}

TEST(ScriptParser, MessagesQuoteAtMostTheStartOfALongLine) {
  const std::string longWord(5000, '7');
  // The lines reach different checks: an unknown command, two number conversions and an argument
  // of ads. The length limit has to hold for each of them.
  for (const std::string& line : {"bogus " + std::string(5000, 'z'), "frames " + longWord, "wait " + longWord,
                                  "ads reward " + longWord}) {
    SCOPED_TRACE(line.substr(0, 20));
    try {
      ParseScript(line, "long.rl", StandardCommands());
      FAIL() << "the line should be refused";
    } catch (const ScriptError& error) {
      const std::string message = error.what();
      // Leaves room for a few shortened quotes and the words around them, but not for one full
      // copy of the 5000-character word.
      EXPECT_LT(message.size(), 3 * kMaxQuotedLineChars + 100) << message;
      EXPECT_NE(message.find("in \"" + line.substr(0, kMaxQuotedLineChars) + "...\""), std::string::npos)
          << message;
    }
  }
  // A cut never splits a character: 79 ASCII bytes and then a two-byte one.
  const std::string accented = std::string(79, 'a') + "\xc3\xa9tape";
  // The text has 79 + 2 + 4 = 85 bytes, so it is cut. Stopping at 80 would keep half of the
  // two-byte character, so the cut moves back to 79. Exactly 80 bytes, as in the next check, stay
  // whole and get no dots.
  EXPECT_EQ(QuotedLine(accented), std::string(79, 'a') + "...");
  EXPECT_EQ(QuotedLine(std::string(80, 'b')), std::string(80, 'b'));
}

TEST(ScriptParser, ScriptFilesAreReadOnlyWhenRegularAndSmallEnough) {
  const testing::TempDir dir("redline-script");
  const auto big = dir.File("big.rl");
  {
    // The inner block closes the stream, so the whole file is written before LoadScript looks at
    // it.
    std::ofstream out(big);
    // Each line has 9 bytes and the loop stops once size passes the limit. With 1048576 bytes
    // allowed, that makes 116509 lines or 1048581 bytes, just 5 too many.
    for (std::size_t size = 0; size <= kMaxScriptBytes; size += 9) out << "frames 1\n";
  }
  const auto fifo = dir.File("fifo.rl");
  // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test; the
  // loader has to notice the file type without waiting for data.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& [file, cause] : {std::pair{big, std::string("more than the 1048576 allowed")},
                                    std::pair{fifo, std::string("is a FIFO")}}) {
    try {
      LoadScript(file, StandardCommands());
      FAIL() << file;
    } catch (const ScriptError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("cannot read script " + file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
  }
}

TEST(CommandRegistry, LongestNameWins) {
  CommandRegistry commands;
  auto none = [](const CommandArgs&) -> ScriptAction { return [](ScriptContext&) {}; };
  // The shorter name is added first, so taking the first match would fail here: "ads rewarded
  // ready" would become ads with two arguments, one more than it takes.
  commands.Add("ads", "WHAT", 1, none);
  commands.Add("ads rewarded", "ready|unready", 1, none);
  const Script script = ParseScript("ads rewarded ready\nads banner", "test.rl", commands);
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].command, "ads rewarded");
  EXPECT_EQ(script.steps[0].args, std::vector<std::string>{"ready"});
  EXPECT_EQ(script.steps[1].command, "ads");
  // Adding a name twice is a mistake in the program rather than in a script, hence a logic_error
  // and not a ScriptError.
  EXPECT_THROW(commands.Add("ads", "", 0, none), std::logic_error);
}

struct SecondsCase {
  std::string word;
  std::int64_t frames;
};

void PrintTo(const SecondsCase& seconds, std::ostream* os) {
  *os << seconds.word;
}

class SecondsToFramesTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsToFramesTest, RoundsToTheNearestFrame) {
  EXPECT_EQ(ParseSecondsAsFrames(GetParam().word), GetParam().frames);
}

// One second is 60 frames. 0.008 s is 0.48 of a frame and gives 0, 0.01 s is 0.6 and gives 1, and
// 0.025 s is 1.5 and gives 2. Exponents are accepted, so 1e1 is 10 s or 600 frames.
INSTANTIATE_TEST_SUITE_P(Seconds, SecondsToFramesTest,
                         ::testing::Values(SecondsCase{"0", 0}, SecondsCase{"1", 60}, SecondsCase{"0.5", 30},
                                           SecondsCase{"2.25", 135}, SecondsCase{"0.008", 0},
                                           SecondsCase{"0.01", 1}, SecondsCase{"0.025", 2},
                                           SecondsCase{"1e1", 600}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace redline::app
