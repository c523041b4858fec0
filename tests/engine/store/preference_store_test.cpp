/*
 * Drives PreferenceStore against real SQLite files and checks what callers can rely on: values of
 * both kinds round-trip, changes are committed when the setter returns, and a failed write leaves
 * the old value in place. The fixture ties a temporary directory to one file path. Tests open that
 * path again, through a new store or a bare read-only connection, to tell what is on disk from
 * what the store reports. Faults and foreign transactions are injected as SQL on the store's own
 * connection and undone there before it can write again.
 */
#include "engine/store/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/store/temp_store_dir.h"

namespace redline {
namespace {

using testing::TempStoreDir;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> OpenStore() { return PreferenceStore::Open(file_); }

  TempStoreDir dir_;
  // Initialised from dir_, so it has to stay declared after it: members are constructed in
  // declaration order.
  std::filesystem::path file_ = dir_.File("prefs.db");
};

struct SavedValue {
  std::string key;
  std::variant<int, std::string> value;
};

std::vector<SavedValue> AwkwardValues() {
  using namespace std::string_literals;
  // The s suffix matters for the entry with a NUL: "a\0b"s has three characters, while a plain
  // literal would be measured up to the NUL and leave "a". The SQL fragments would break or alter
  // the statement if keys or values were pasted into it instead of bound.
  return {
      {"MONEY", 100000},
      {"zero", 0},
      {"negative", -42},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"empty text", ""s},
      {"Bike_0", R"({"upgrades":[1,2,3,0,0,0],"tunings":[true,false]})"s},
      {"unicode", "Ünïcødé 🏍️ バイク"s},
      {"nul inside", "a\0b"s},
      {"text that looks like SQL", "'); DROP TABLE preferences; --"s},
      {"key with 'single' and \"double\" quotes", 7},
      {"'; DELETE FROM preferences; --", 8},
      {"%_*?[]\\", "wildcards"s},
      {"", "empty key"s},
      {"ключ", -9},
  };
}

void ExpectValues(const PreferenceStore& store, const std::vector<SavedValue>& values) {
  for (const SavedValue& saved : values) {
    SCOPED_TRACE("key: " + saved.key);
    EXPECT_TRUE(store.HasKey(saved.key));
    if (const int* number = std::get_if<int>(&saved.value)) {
      // 12345 here and "default" below occur nowhere in AwkwardValues, so a lost value cannot pass
      // as a fallback.
      EXPECT_EQ(store.GetInt(saved.key, 12345), *number);
      EXPECT_EQ(store.Describe(saved.key), std::to_string(*number));
    } else {
      const std::string& text = std::get<std::string>(saved.value);
      EXPECT_EQ(store.GetString(saved.key, "default"), text);
      EXPECT_EQ(store.Describe(saved.key), text);
    }
  }
}

TEST_F(PreferenceStoreTest, AwkwardKeysAndValuesRoundTripAndSurviveReopening) {
  std::vector<SavedValue> values = AwkwardValues();
  {
    auto store = OpenStore();
    for (const SavedValue& saved : values) {
      if (const int* number = std::get_if<int>(&saved.value)) {
        store->SetInt(saved.key, *number);
      } else {
        store->SetString(saved.key, std::get<std::string>(saved.value));
      }
    }
    ExpectValues(*store, values);
  }
  // The first store is closed by now, so these values come from the file. The temporary store
  // lives until the call ends.
  ExpectValues(*OpenStore(), values);
}

TEST_F(PreferenceStoreTest, ValueOfTheOtherKindReadsAsMissing) {
  auto store = OpenStore();
  store->SetString("k", "12");
  // The text "12" would parse as a number, yet the read gives the default 7: a value of the other
  // kind is not converted.
  EXPECT_EQ(store->GetInt("k", 7), 7);
  EXPECT_EQ(store->GetString("k"), "12");

  // A setter of the other kind replaces the value, it does not add a second.
  store->SetInt("k", 5);
  EXPECT_EQ(store->GetString("k", "none"), "none");
  EXPECT_EQ(store->GetInt("k"), 5);
  EXPECT_EQ(store->Describe("k"), "5");

  store->SetString("k", "back to text");
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->Describe("k"), "back to text");
}

TEST_F(PreferenceStoreTest, UnsetKeysGiveTheDefaults) {
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("TUTOR_STATE", -1), -1);
  EXPECT_EQ(store->GetInt("MONEY"), 0);
  EXPECT_EQ(store->GetString("Bike_3", "fallback"), "fallback");
  EXPECT_EQ(store->GetString("Bike_3"), "");
  EXPECT_FALSE(store->HasKey("MONEY"));
  EXPECT_EQ(store->Describe("MONEY"), std::nullopt);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->DeleteKey("a");
  store->DeleteKey("never set");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", -5), -5);
  EXPECT_EQ(store->GetString("b"), "two");
}

TEST_F(PreferenceStoreTest, KeysListsEveryKeyOfEitherKindInByteOrder) {
  auto store = OpenStore();
  EXPECT_TRUE(store->Keys().empty());
  store->SetString("b", "two");
  store->SetInt("MONEY", 1);
  // The length 7 is 3 + 1 + 3 for nul, the NUL byte and key; without it the string would stop at
  // "nul".
  store->SetInt(std::string("nul\0key", 7), 3);
  store->DeleteKey("b");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"MONEY", std::string("nul\0key", 7)}));
}

TEST_F(PreferenceStoreTest, DeleteAllClearsPreferencesButKeepsOtherTables) {
  auto store = OpenStore();
  ASSERT_EQ(sqlite3_exec(store->Connection(),
                         "CREATE TABLE events (name TEXT); INSERT INTO events VALUES ('session_start');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  store->SetInt("MONEY", 5);
  store->SetString("Bike_0", "{}");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("MONEY"));
  EXPECT_FALSE(store->HasKey("Bike_0"));
  EXPECT_TRUE(store->Keys().empty());

  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store->Connection(), "SELECT count(*) FROM events", -1, &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1);
  sqlite3_finalize(count);

  store->SetInt("MONEY", 6);
  EXPECT_EQ(OpenStore()->GetInt("MONEY"), 6);
}

// Reads a value through a connection of its own: it sees only committed data.
std::optional<std::string> ReadCommitted(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  // A row holds its value in one of two columns, and coalesce takes the one that is not NULL.
  // Reading it as text converts an integer, so a stored 10 comes back as "10".
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT coalesce(int_value, text_value) FROM preferences WHERE key = ?1",
                               -1, &query, nullptr),
            SQLITE_OK);
  // Length -1 binds up to the first NUL, so this helper suits keys without one.
  sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<std::string> value;
  // No row leaves the result empty, which callers read as an absent key. The text is copied before
  // the finalize below invalidates SQLite's pointer.
  if (sqlite3_step(query) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

TEST_F(PreferenceStoreTest, EveryChangeIsCommittedWhenTheCallReturns) {
  auto store = OpenStore();
  store->SetInt("MONEY", 10);
  EXPECT_EQ(ReadCommitted(file_, "MONEY"), "10");
  store->SetString("MONEY", "ten");
  EXPECT_EQ(ReadCommitted(file_, "MONEY"), "ten");
  store->DeleteKey("MONEY");
  EXPECT_EQ(ReadCommitted(file_, "MONEY"), std::nullopt);
  store->SetInt("LEVEL", 1);
  store->DeleteAll();
  EXPECT_EQ(ReadCommitted(file_, "LEVEL"), std::nullopt);
}

// An exclusive store keeps its commits in the WAL like a shared one: a
// process that dies without closing leaves them for the next opener, and the
// file then opens either way.
TEST_F(PreferenceStoreTest, AnExclusiveStoresCommitsOutliveItsProcessAndTheFileStaysShareable) {
  // This temporary store closes at the end of the statement, so the test carries no connection
  // across the fork, which SQLite does not allow.
  PreferenceStore::Open(file_)->SetInt("LEVEL", 2);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PreferenceStore::Open(file_, StoreSharing::Exclusive);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(store->Connection(), "PRAGMA locking_mode", -1, &mode, nullptr);
    const bool exclusive = sqlite3_step(mode) == SQLITE_ROW &&
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "exclusive";
    sqlite3_finalize(mode);
    // Both checks reach the parent through the exit code: the value is read only when the mode is
    // exclusive, and a failure of either gives 1.
    const bool read = exclusive && store->GetInt("LEVEL") == 2;
    store->SetInt("MONEY", 5);
    store.release();  // no close, no checkpoint: what a kill leaves
    // _Exit skips destructors and exit handlers, so the child's copy of the test runner does no
    // work on the way out.
    std::_Exit(read ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "not in exclusive mode, or the shared store's value was not read";
  // First opener after the child's death: the 5 has to come out of the WAL left behind.
  EXPECT_EQ(ReadCommitted(file_, "MONEY"), "5");
  auto shared = OpenStore();
  EXPECT_EQ(shared->GetInt("MONEY"), 5);
  // Closed first so the exclusive open has the file to itself.
  shared.reset();
  EXPECT_EQ(PreferenceStore::Open(file_, StoreSharing::Exclusive)->GetInt("LEVEL"), 2);
}

TEST_F(PreferenceStoreTest, OpenCreatesMissingFoldersAndUsesAWalJournal) {
  std::filesystem::path nested = dir_.File("data/saves/prefs.db");
  auto store = PreferenceStore::Open(nested);
  store->SetInt("BIKE", 2);
  EXPECT_TRUE(std::filesystem::exists(nested));
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store->Connection(), "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
}

TEST_F(PreferenceStoreTest, EmptyFileIsANewStore) {
  testing::WriteBytes(file_, "");
  OpenStore()->SetInt("MONEY", 3);
  EXPECT_EQ(OpenStore()->GetInt("MONEY"), 3);
}

// What a store killed after switching to WAL but before its first commit
// leaves: an SQLite file with nothing in it. Refusing it would brick the save.
TEST_F(PreferenceStoreTest, SqliteFileWithNothingInItIsANewStore) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // Switching to WAL writes the database header, so the file is not empty; this keeps the case
  // apart from the zero-byte one above.
  ASSERT_GT(std::filesystem::file_size(file_), 0u);
  OpenStore()->SetInt("MONEY", 4);
  EXPECT_EQ(OpenStore()->GetInt("MONEY"), 4);
}

// One way to make writes fail, as SQL run on the store's connection. The undo has to lift the
// fault completely, since the test repeats the same large write afterwards and expects it to
// succeed.
struct WriteFault {
  const char* name;
  const char* setup;  // run on the store's connection before the write
  const char* undo;
  const char* cause;
};

// gtest finds this by argument-dependent lookup and prints the name instead of the struct's raw
// bytes.
void PrintTo(const WriteFault& fault, std::ostream* out) {
  *out << fault.name;
}

class PreferenceStoreWriteFaultTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<WriteFault> {};

TEST_P(PreferenceStoreWriteFaultTest, FailedWriteThrowsWithFileAndCauseAndKeepsTheOldValue) {
  const WriteFault& fault = GetParam();
  auto store = OpenStore();
  store->SetString("Bike_0", "old");
  ASSERT_EQ(sqlite3_exec(store->Connection(), fault.setup, nullptr, nullptr, nullptr), SQLITE_OK);

  // Large enough to need new pages, so a size limit is hit too.
  std::string big(64 * 1024, 'x');
  try {
    store->SetString("Bike_0", big);
    FAIL() << "the write should have failed";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.file(), file_);
    EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(fault.cause), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("Bike_0"), std::string::npos) << error.what();
  }

  ASSERT_EQ(sqlite3_exec(store->Connection(), fault.undo, nullptr, nullptr, nullptr), SQLITE_OK);
  // The rejected text must not have stayed visible. The same write then goes through, so one
  // failure does not disable the store.
  EXPECT_EQ(store->GetString("Bike_0"), "old");
  store->SetString("Bike_0", big);
  EXPECT_EQ(OpenStore()->GetString("Bike_0"), big);
}

// query_only rejects writes but leaves reads working. SQLite does not set max_page_count below the
// current size, so 1 freezes the file at the pages it has, and the 64 KiB text does not fit.
INSTANTIATE_TEST_SUITE_P(
    Faults, PreferenceStoreWriteFaultTest,
    ::testing::Values(WriteFault{"ReadOnly", "PRAGMA query_only = ON", "PRAGMA query_only = OFF",
                                 "attempt to write a readonly database"},
                      WriteFault{"DiskFull", "PRAGMA max_page_count = 1", "PRAGMA max_page_count = 1000000",
                                 "database or disk is full"}),
    [](const ::testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, RecordedWriteFailuresAreLoggedOncePerReasonAndTheSetterReturns) {
  auto store = OpenStore();
  store->SetWriteFailurePolicy(WriteFailurePolicy::Record);
  store->SetString("Bike_0", "old");
  EXPECT_FALSE(store->writeFailure().has_value());
  ASSERT_EQ(sqlite3_exec(store->Connection(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);

  log::Capture capture;
  const std::string big(64 * 1024, 'x');
  // The appended frame number makes each text different, so 30 separate writes are attempted. With
  // Bike_1 that is 31 failures for a full disk and still one log line; the two MONEY writes below
  // add the second.
  for (int frame = 0; frame < 30; ++frame) store->SetString("Bike_0", big + std::to_string(frame));
  store->SetString("Bike_1", big);
  ASSERT_EQ(sqlite3_exec(store->Connection(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr),
            SQLITE_OK);
  store->SetInt("MONEY", 5);
  store->SetInt("MONEY", 6);

  ASSERT_EQ(capture.CountAt(log::Level::Error), 2) << "one line per reason";
  EXPECT_NE(capture.Lines()[0].second.find("database or disk is full"), std::string::npos);
  EXPECT_NE(capture.Lines()[0].second.find(file_.string()), std::string::npos);
  EXPECT_NE(capture.Lines()[1].second.find("readonly"), std::string::npos);
  ASSERT_TRUE(store->writeFailure().has_value());
  EXPECT_NE(std::string(store->writeFailure()->what()).find("Bike_0"), std::string::npos)
      << "the first failure is kept";
  // Under Record the setters return normally, yet the rejected values are not shown: reads keep
  // giving the last committed state.
  EXPECT_EQ(store->GetString("Bike_0"), "old");
  EXPECT_FALSE(store->HasKey("MONEY"));
}

TEST_F(PreferenceStoreTest, FlushPutsCommittedValuesIntoTheMainFile) {
  // Reopened, so the table itself is in the main file.
  OpenStore()->SetInt("LEVEL", 1);
  // The store above was the last connection, and closing that makes SQLite fold the WAL into the
  // main file. Without this the copy could lack the preferences table, and ReadCommitted could not
  // prepare its query.
  auto store = OpenStore();
  store->SetInt("MONEY", 77);
  // The main file alone, as an operating-system crash could leave it
  // without the journal's last pages.
  auto copyWithoutJournal = [&] {
    const std::filesystem::path copy = dir_.File("copy.db");
    // ReadCommitted can leave side files next to the copy; stale ones could be taken for the
    // journal of the next copy.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(copy.string() + suffix);
    std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::overwrite_existing);
    return ReadCommitted(copy, "MONEY");
  };
  EXPECT_EQ(copyWithoutJournal(), std::nullopt) << "the value is still only in the journal";
  store->Flush();
  EXPECT_EQ(copyWithoutJournal(), "77");
}

TEST_F(PreferenceStoreTest, WriteInsideAForeignTransactionIsRefused) {
  auto store = OpenStore();
  ASSERT_EQ(sqlite3_exec(store->Connection(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  // Inside an open transaction a setter could not have its change committed on return, so it
  // throws instead of joining in. Once the transaction ends, the same store writes normally.
  EXPECT_THROW(store->SetInt("MONEY", 1), StoreError);
  EXPECT_THROW(store->DeleteAll(), StoreError);
  ASSERT_EQ(sqlite3_exec(store->Connection(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("MONEY", 2);
  EXPECT_EQ(ReadCommitted(file_, "MONEY"), "2");
}

TEST_F(PreferenceStoreTest, InstanceIsTheInstalledStoreUntilItGoes) {
  // The instance is shared by the whole process, so clear whatever was installed before.
  PreferenceStore::Install(nullptr);
  EXPECT_FALSE(PreferenceStore::HasInstance());
  try {
    PreferenceStore::Instance();
    FAIL() << "Instance() without a store should throw";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "no PreferenceStore installed");
  }

  auto store = OpenStore();
  PreferenceStore::Install(store.get());
  EXPECT_TRUE(PreferenceStore::HasInstance());
  EXPECT_EQ(&PreferenceStore::Instance(), store.get());

  // A destroyed store must not stay reachable through the global.
  store.reset();
  EXPECT_FALSE(PreferenceStore::HasInstance());
}

}  // namespace
}  // namespace redline
