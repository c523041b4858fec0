// The local game analytics service's remote configuration, read from
// remote_config.json in the data directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/toolkit_log.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/local/main_thread_fixture.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_game_analytics.h"

namespace redline::toolkit::local::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class RemoteConfigTest : public MainThreadFixture {
 protected:
  // Members are built in the order they are declared, so the directory and the log are ready when
  // the service is made from them. The callback uses members declared after the service, which is
  // fine because it is registered in the constructor's body, when they all exist.
  RemoteConfigTest() : analytics(dir.path(), events) {
    analytics.SubscribeRemoteConfigsUpdated([this] {
      ++updates;
      // The value is read inside the callback to show that the new values are in place before
      // subscribers are told.
      valueSeenByCallback = analytics.RemoteConfigValue("inters_cd");
    });
    analytics.Initialize();
  }

  void Write(const std::string& text) {
    // Truncation replaces the whole file, and the stream closes when the function returns, so the
    // next check sees the complete text.
    std::ofstream out(dir.File("remote_config.json"), std::ios::binary | std::ios::trunc);
    out << text;
  }

  // One check of the file, a second after the last.
  void Check() {
    // A second is the service's interval between checks, so each call here makes one due. The
    // drain at the end runs the update callback, which Update only posts.
    clock.Advance(seconds(1));
    analytics.Update();
    Drain();
  }

  redline::testing::TempDir dir{"redline-remote-config"};
  EventLog events;
  LocalGameAnalytics analytics;
  int updates = 0;
  std::optional<std::string> valueSeenByCallback;
};

// Covers whole numbers, text, fractions and booleans. Of the six members two are the A/B ids,
// which leaves the keys=4 in the recorded line.
constexpr const char* kValidConfig = R"({
  "inters_cd": 60,
  "inters_cd_rv": "45",
  "inters_level": 2.5,
  "inters_uselvls": true,
  "ab_testing_id": "pacing_test",
  "ab_testing_variant_id": "B"
})";

TEST_F(RemoteConfigTest, MissingFileMeansNoRemoteValuesAndIsNoError) {
  // Two checks are made, so that neither the first look nor a repeated one turns a missing file
  // into an error.
  log::Capture capture;
  Check();
  Check();
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(analytics.RemoteConfigValue("inters_cd").has_value());
  EXPECT_EQ(analytics.ABTestingId(), "");
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

TEST_F(RemoteConfigTest, ValidFileGivesItsValuesAndOneUpdateOnTheMainThread) {
  Write(kValidConfig);
  // The steps of Check are written out here so that the count can be looked at between Update and
  // Drain.
  clock.Advance(seconds(1));
  analytics.Update();
  EXPECT_EQ(updates, 0) << "the update callback ran inside Update";
  Drain();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(valueSeenByCallback, "60") << "the callback must see the new values";

  EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "60");
  EXPECT_EQ(analytics.RemoteConfigValue("inters_cd_rv"), "45");
  EXPECT_EQ(analytics.RemoteConfigValue("inters_level"), "2.5");
  EXPECT_EQ(analytics.RemoteConfigValue("inters_uselvls"), "true");
  EXPECT_FALSE(analytics.RemoteConfigValue("ab_testing_id").has_value())
      << "the A/B ids are not config values";
  EXPECT_EQ(analytics.ABTestingId(), "pacing_test");
  EXPECT_EQ(analytics.ABTestingVariantId(), "B");
  EXPECT_EQ(events.Lines().back(),
            "game_analytics remote_configs_updated keys=4 ab_testing_id=pacing_test ab_testing_variant_id=B");

  // Three ways for nothing to change: the file is untouched, the same text is written again, and
  // the text differs only by a line break. The last one shows that parsed values are compared, not
  // the text.
  Check();
  Write(kValidConfig);
  Check();
  Write(std::string(kValidConfig) + "\n");  // new text, same values
  Check();
  EXPECT_EQ(updates, 1) << "an unchanged configuration reported an update";
}

TEST_F(RemoteConfigTest, ChangedFileReplacesTheValuesAndCallsBackAgain) {
  Write(R"({"inters_cd": 60, "inters_level": 3})");
  Check();
  Write(R"({"inters_cd": 90})");
  Check();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "90");
  EXPECT_FALSE(analytics.RemoteConfigValue("inters_level").has_value()) << "values are replaced, not merged";

  // Removing the file counts as a change to an empty configuration, so it calls back a third time
  // and clears the values.
  std::filesystem::remove(dir.File("remote_config.json"));
  Check();
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(analytics.RemoteConfigValue("inters_cd").has_value());
}

TEST_F(RemoteConfigTest, FileIsCheckedAtMostOnceASecond) {
  // This check finds no file and starts the interval. At 999 ms the next one is not due yet, and
  // one more millisecond makes it due.
  Check();
  Write(R"({"inters_cd": 60})");
  clock.Advance(milliseconds(999));
  analytics.Update();
  Drain();
  EXPECT_EQ(updates, 0);
  clock.Advance(milliseconds(1));
  analytics.Update();
  Drain();
  EXPECT_EQ(updates, 1);
}

TEST_F(RemoteConfigTest, NothingIsFetchedBeforeTheServiceIsInitialised) {
  EventLog otherEvents;
  // A second service reads the same directory. The fixture's own is already initialized and so
  // could not show this.
  LocalGameAnalytics uninitialised(dir.path(), otherEvents);
  int otherUpdates = 0;
  uninitialised.SubscribeRemoteConfigsUpdated([&otherUpdates] { ++otherUpdates; });
  Write(R"({"inters_cd": 60})");
  clock.Advance(seconds(5));
  uninitialised.Update();
  Drain();
  EXPECT_EQ(otherUpdates, 0);
  uninitialised.Initialize();
  // The clock has not moved since Initialize, so the first check after it is due at once and does
  // not wait for another second.
  uninitialised.Update();
  Drain();
  EXPECT_EQ(otherUpdates, 1);
  EXPECT_EQ(uninitialised.RemoteConfigValue("inters_cd"), "60");
}

struct BrokenCase {
  const char* name;
  const char* text;
  // Part of the expected error message, enough to tell the reasons apart.
  const char* cause;
};

TEST_F(RemoteConfigTest, UnusableFileIsReportedOnceAndThePreviousValuesStay) {
  // Each text differs in length from the one written before it, so its size alone marks the file
  // as changed, even if two writes get the same modification time.
  const BrokenCase cases[] = {
      {"not JSON", R"({"inters_cd": 90)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"array", R"([1, 2])", "the top level is an array, not an object"},
      {"null value", R"({"inters_cd": null})", "member \"inters_cd\" is null"},
      {"object value", R"({"inters_cd": {"a": 1}})", "member \"inters_cd\" is an object"},
      {"number overflow", R"({"inters_cd": 1e400})", "number overflow"},
      {"nested overflow", R"({"inters_cd": [1e400]})", "number overflow"},
  };
  // Gives the service a value and an A/B id to hold on to, as each case below checks that both
  // survive.
  Write(R"({"inters_cd": 60, "ab_testing_id": "t1"})");
  Check();
  ASSERT_EQ(updates, 1);
  const std::string path = dir.File("remote_config.json").string();
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the errors of earlier cases out of the count.
    log::Capture capture;
    Write(c.text);
    Check();
    Check();
    // The assertion also guards the messages below, which call front() and so need at least one
    // captured line.
    ASSERT_EQ(capture.CountAt(log::Level::Error), 1) << "reported once per content, not once per check";
    EXPECT_TRUE(capture.Contains(path)) << capture.Lines().front().second;
    EXPECT_TRUE(capture.Contains(c.cause)) << capture.Lines().front().second;
    EXPECT_TRUE(capture.Contains("ignored, keeping the previous values")) << capture.Lines().front().second;
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "60");
    EXPECT_EQ(analytics.ABTestingId(), "t1");
  }
  // The broken files did not touch the values in use, so this text matches them and no update is
  // due.
  Write(R"({"inters_cd": 60, "ab_testing_id": "t1"})");
  Check();
  EXPECT_EQ(updates, 1) << "back to the values already in use";
}

TEST(RemoteConfigParseTest, NumbersAndBooleansBecomeTheirTextForm) {
  // Fractional and exponent forms are kept as floating point, so 60.0 stays "60.0" and 1e3 becomes
  // "1000.0", while the whole number -3 gets no decimal part.
  RemoteConfig config =
      ParseRemoteConfig(R"({"a": -3, "b": 0.5, "c": 60.0, "d": false, "e": "x y", "f": 1e3})");
  EXPECT_EQ(config.values,
            (std::map<std::string, std::string>{
                {"a", "-3"}, {"b", "0.5"}, {"c", "60.0"}, {"d", "false"}, {"e", "x y"}, {"f", "1000.0"}}));
}

// Something other than a regular file in place of the configuration: an
// error naming the file and what is there, never a hang or an endless read.
TEST_F(RemoteConfigTest, OnlyARegularFileOfBoundedSizeIsRead) {
  Write(R"({"inters_cd": 60})");
  Check();
  ASSERT_EQ(updates, 1);
  const std::filesystem::path file = dir.File("remote_config.json");
  struct Case {
    const char* name;
    // A function, because each case needs a different call to put its thing in place, and only
    // after the previous one has been removed.
    std::function<void()> place;
    const char* cause;
  };
  const Case cases[] = {
      {"directory", [&] { std::filesystem::create_directory(file); }, "is a directory"},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is a FIFO"},
      {"endless device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "is a character device"},
      {"too large",
       [&] {
         // The key, quotes and braces add 17 bytes to kMaxBytes characters, so the file is just
         // over the limit. It is valid JSON, which leaves its size as the only reason to refuse
         // it.
         std::ofstream out(file, std::ios::binary);
         out << R"({"inters_cd": ")" << std::string(RemoteConfigFile::kMaxBytes, 'x') << R"("})";
       },
       "more than the"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears a file, directory, FIFO or link alike. For the link to the device only the link is
    // removed.
    std::filesystem::remove_all(file);
    c.place();
    log::Capture capture;
    Check();
    // The second check finds the same thing in place and must not report it again.
    Check();
    ASSERT_EQ(capture.CountAt(log::Level::Error), 1);
    EXPECT_TRUE(capture.Contains(file.string())) << capture.Lines().front().second;
    EXPECT_TRUE(capture.Contains(c.cause)) << capture.Lines().front().second;
    EXPECT_TRUE(capture.Contains("ignored, keeping the previous values")) << capture.Lines().front().second;
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "60");
  }
  std::filesystem::remove_all(file);
  // A refused file does not stop later checks: once a regular file is back, its new value is
  // taken.
  Write(R"({"inters_cd": 90})");
  Check();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "90");
}

// The once-a-second check looks at the file's size and modification time
// and reads it only when one of them moved.
TEST_F(RemoteConfigTest, FileIsReadAgainOnlyWhenItsSizeOrModificationTimeChanged) {
  const std::filesystem::path file = dir.File("remote_config.json");
  Write(R"({"inters_cd": 60})");
  Check();
  ASSERT_EQ(updates, 1);
  const auto written = std::filesystem::last_write_time(file);
  Write(R"({"inters_cd": 70})");  // same size
  // Both texts have the same length, and putting the old time back hides the rewrite, so neither
  // sign of a change is left although the content differs.
  std::filesystem::last_write_time(file, written);
  Check();
  EXPECT_EQ(updates, 1) << "an unchanged file was read again";
  EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "60");

  // Now only the time differs, which is enough for the 70 written earlier to be read.
  std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
  Check();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(analytics.RemoteConfigValue("inters_cd"), "70");
}

TEST(RemoteConfigParseTest, EveryJsonFaultIsARemoteConfigError) {
  // The texts cover numbers too large for a double, a byte that is not valid UTF-8, unclosed
  // arrays and an empty text. All must surface as the one error type, so that callers need to
  // catch no other.
  for (const char* text : {"1e400", R"({"a": -1e999})", "{\"a\": \"\xff\"}", "[[[[", ""}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseRemoteConfig(text), RemoteConfigError);
  }
}

}  // namespace
}  // namespace redline::toolkit::local::testing
