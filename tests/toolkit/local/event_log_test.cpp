// The event log: its printed lines, and its table in the save file.
#include "toolkit/services/local/event_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "host/toolkit_log.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/fakes/test_store.h"

namespace redline::toolkit::local::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Values that would break SQL text built from them, or a line-based output.
const std::string kHostile = "it's \"quoted\"; DROP TABLE preferences; --\nsecond line\r\\n %s ?1";

EventRecord HostileRecord() {
  EventRecord record{"game_analytics", "design", {"odd name"}, {}};
  // Covers the three kinds of field. The sum 0.1 + 0.2 is not exactly 0.3 in binary, so its text
  // must keep all the digits of 0.30000000000000004.
  record.Field("text", std::string_view(kHostile)).Field("ratio", 0.1 + 0.2).Field("count", std::int64_t{-7});
  return record;
}

// Returns the stored details in the order they were appended, straight from the table and without
// the event log's own reading code.
std::vector<std::string> SavedDetails(sqlite3* db) {
  std::vector<std::string> details;
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT detail FROM analytics_events ORDER BY id", -1, &stmt, nullptr),
            SQLITE_OK);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Built from the bytes and their length, so line breaks and other control characters arrive
    // unchanged.
    details.emplace_back(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
  }
  // An unfinalised statement would keep sqlite3_close from closing the connection.
  sqlite3_finalize(stmt);
  return details;
}

// The MONEY row a game's own table keeps beside the event log's.
int PreferenceMoney(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'MONEY'", -1, &stmt, nullptr),
            SQLITE_OK);
  // A missing row or a dropped table gives -1, which cannot be mistaken for the 120 the test
  // stores.
  const int money = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  return money;
}

TEST(EventRecordTest, LinesAreStableAndStayOnOneLine) {
  EventLog log;
  log.Append({"ads", "sdk_initialized", {}, {}});
  log.Append(HostileRecord());
  EXPECT_FALSE(log.SavesToFile());
  // With no database the log lives in memory only, and its run number is 0.
  EXPECT_EQ(log.Run(), 0);
  EXPECT_THAT(
      log.Lines(),
      ElementsAre("ads sdk_initialized",
                  "game_analytics design odd name text=it's \"quoted\"; DROP TABLE preferences; --\\nsecond "
                  "line\\r\\n %s ?1 ratio=0.30000000000000004 count=-7"));
}

// An A/B test id from the remote configuration reaches `print events` on a
// terminal: an escape sequence in it is printed as text.
TEST(EventRecordTest, ControlCharactersArePrintedAsEscapes) {
  EventLog log;
  EventRecord record{"game_analytics", "remote_configs_updated", {}, {}};
  // Tab has a short escape, so it prints as a backslash and t. The other two control characters
  // have none and print as a backslash, x and two hex digits.
  record.Field("ab_testing_id", std::string_view("exp\x1b[2J\x07\tb"));
  log.Append(record);
  EXPECT_THAT(log.Lines(), ElementsAre("game_analytics remote_configs_updated ab_testing_id=exp\\x1b[2J\\x07\\tb"));
}

TEST(EventRecordTest, NumbersHaveOneTextEach) {
  // Whole values lose their decimal point, and exponents have at least two digits: 75.0 gives 75
  // and 1e-7 gives 1e-07.
  const std::pair<double, const char*> cases[] = {
      {0.012, "0.012"}, {75.0, "75"}, {-2.5, "-2.5"}, {1e-7, "1e-07"}, {0.0008, "0.0008"}, {1e21, "1e+21"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text);
}

TEST(EventLogStoreTest, EventsAreSavedVerbatimBesideThePreferencesAndReadBackAfterReopening) {
  redline::testing::TempDir dir("redline-event-log");
  const auto file = dir.File("save.db");
  std::int64_t firstRun = 0;
  std::vector<std::string> firstLines;
  {
    redline::toolkit::testing::SqliteFile store(file);
    // Stands for the game's own table in the same file. The hostile text contains a DROP TABLE for
    // it, so finding the row again after reopening shows that the text was stored and not
    // executed.
    ASSERT_EQ(sqlite3_exec(store.Connection(),
                           "CREATE TABLE preferences (key TEXT, value INTEGER);"
                           "INSERT INTO preferences VALUES ('MONEY', 120)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EventLog log(store.Database());
    ASSERT_TRUE(log.SavesToFile());
    log.Append({"ads", "sdk_initialized", {}, {}});
    log.Append(HostileRecord());
    firstRun = log.Run();
    firstLines = log.Lines();
    // The hostile record was appended second, hence index 1. The table keeps the raw line breaks;
    // escaping happens when lines are printed, which is why the saved lines still match the
    // printed ones.
    EXPECT_EQ(SavedDetails(store.Connection())[1],
              "odd name text=" + kHostile + " ratio=0.30000000000000004 count=-7");
    EXPECT_EQ(log.SavedLines(firstRun), firstLines);
  }
  redline::toolkit::testing::SqliteFile store(file);
  EXPECT_EQ(PreferenceMoney(store.Connection()), 120) << "the store's own table was touched";
  EventLog log(store.Database());
  // The run number continues from the largest one in the file, so each opening of the log gets a
  // run of its own.
  EXPECT_EQ(log.Run(), firstRun + 1);
  EXPECT_THAT(log.Lines(), IsEmpty()) << "a new process prints only its own events";
  EXPECT_EQ(log.SavedLines(firstRun), firstLines);
  log.Append({"attribution", "start", {}, {}});
  EXPECT_THAT(log.SavedLines(log.Run()), ElementsAre("attribution start"));
  // Two events from the first run and one from this run share the table.
  EXPECT_EQ(SavedDetails(store.Connection()).size(), 3u);
}

TEST(EventLogStoreTest, EventIsNotLeftInsideATransactionSomeoneElseOpened) {
  redline::toolkit::testing::TestStore temp;
  EventLog log(temp.Database());
  sqlite3* db = temp.store().Connection();
  // Opens a transaction on the connection the log also uses. A row written now would belong to it
  // and vanish with the rollback.
  ASSERT_EQ(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  log::Capture capture;
  log.Append({"ads", "banner_shown", {}, {}});
  log.Append({"ads", "banner_clicked", {}, {}});
  ASSERT_EQ(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

  // The error has to name the save file and the cause.
  EXPECT_TRUE(capture.Contains(temp.store().file().string()));
  EXPECT_TRUE(capture.Contains("transaction"));
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1) << "one line per cause, not one per event";
  EXPECT_THAT(log.Lines(), ElementsAre("ads banner_shown", "ads banner_clicked"))
      << "the events still count for this run";
  log.Append({"ads", "banner_hidden", {}, {}});
  // Saving resumes once the transaction has ended. The two earlier events stay in memory and are
  // not written afterwards, so the file holds only the third.
  EXPECT_THAT(log.SavedLines(log.Run()), ElementsAre("ads banner_hidden"));
}

TEST(EventLogStoreTest, RunCounterSaturatesAtTheLargestStoredRun) {
  redline::toolkit::testing::TestStore temp;
  sqlite3* db = temp.store().Connection();
  { EventLog first(temp.Database()); }  // creates the table
  // Plants the largest 64-bit run number, for which adding one would overflow.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO analytics_events (run, service, event, detail, toolkit_time_ms)"
                         " VALUES (9223372036854775807, 'ads', 'old', '', 0)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EventLog log(temp.Database());
  EXPECT_EQ(log.Run(), std::numeric_limits<std::int64_t>::max());
  log.Append({"ads", "new", {}, {}});
  // With no higher number available, the new run shares the stored one, so reading that run back
  // returns the old event together with the new.
  EXPECT_THAT(log.SavedLines(log.Run()), ElementsAre("ads old", "ads new"));
}

}  // namespace
}  // namespace redline::toolkit::local::testing
