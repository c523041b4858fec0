// A batch commits the changes of one operation together: seen in memory at
// once, on disk only when the outermost batch closes, all or nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"
#include "tests/engine/store/temp_store_dir.h"

namespace redline {
namespace {

using testing::TempStoreDir;

// The value under `key` as another connection sees it: what a process
// killed now would leave.
std::optional<std::string> OnDisk(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  std::optional<std::string> value;
  // Errors are not asserted: a query that cannot be prepared gives the same empty result as a
  // missing row, and finalizing the null statement does nothing.
  if (sqlite3_prepare_v2(db, "SELECT coalesce(int_value, text_value) FROM preferences WHERE key = ?1", -1, &query,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

// Opens a store for each test and counts its commits through the observer, which is how a test
// tells one joint commit from several.
class StoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = PreferenceStore::Open(file_);
    store_->SetCommitObserver([this] { ++commits_; });
  }

  TempStoreDir dir_;
  std::filesystem::path file_ = dir_.File("prefs.db");
  std::unique_ptr<PreferenceStore> store_;
  int commits_ = 0;
};

TEST_F(StoreBatchTest, ChangesShowAtOnceAndCommitTogetherWhenTheOutermostBatchCloses) {
  store_->SetInt("LEVEL", 0);
  store_->SetInt("PROGRESSION", 4);
  store_->SetString("Bike_0", "old");
  // Forgets the commits of the three setters above, so that the batch alone is counted.
  commits_ = 0;
  {
    const StoreBatch win(*store_);
    store_->SetInt("PROGRESSION", 0);
    {
      const StoreBatch unlock(*store_);  // joins the outer one
      store_->SetInt("LEVEL", 1);
      store_->DeleteKey("Bike_0");
      store_->SetString("Bike_1", "new");
    }
    EXPECT_EQ(store_->GetInt("LEVEL", -1), 1) << "memory has it at once";
    EXPECT_FALSE(store_->HasKey("Bike_0"));
    // Keys reflects the pending changes too: Bike_0 is out and Bike_1 in, though neither has
    // happened on disk.
    EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"Bike_1", "LEVEL", "PROGRESSION"}));
    EXPECT_EQ(OnDisk(file_, "LEVEL"), "0") << "the inner batch's end commits nothing";
    EXPECT_EQ(OnDisk(file_, "PROGRESSION"), "4");
    EXPECT_EQ(OnDisk(file_, "Bike_0"), "old");
    EXPECT_EQ(commits_, 0);
  }
  // Four changes over two nested batches end in a single commit.
  EXPECT_EQ(commits_, 1);
  EXPECT_EQ(OnDisk(file_, "LEVEL"), "1");
  EXPECT_EQ(OnDisk(file_, "PROGRESSION"), "0");
  EXPECT_EQ(OnDisk(file_, "Bike_0"), std::nullopt);
  EXPECT_EQ(OnDisk(file_, "Bike_1"), "new");
}

TEST_F(StoreBatchTest, DeleteAllInsideABatchLeavesOnlyWhatFollowsIt) {
  store_->SetInt("MONEY", 5);
  store_->SetInt("LEVEL", 2);
  {
    const StoreBatch reset(*store_);
    // Wipes what memory shows but leaves the file alone until the batch closes, so MONEY is still
    // "5" on disk below. Order counts: LEVEL is set after the wipe and survives as 0.
    store_->DeleteAll();
    store_->SetInt("LEVEL", 0);
    EXPECT_FALSE(store_->HasKey("MONEY"));
    EXPECT_EQ(store_->Keys(), std::vector<std::string>{"LEVEL"});
    EXPECT_EQ(OnDisk(file_, "MONEY"), "5");
  }
  EXPECT_EQ(OnDisk(file_, "MONEY"), std::nullopt);
  EXPECT_EQ(OnDisk(file_, "LEVEL"), "0");
}

TEST_F(StoreBatchTest, AFailedCommitKeepsNoneOfTheBatchOnDiskOrInMemory) {
  for (const WriteFailurePolicy policy : {WriteFailurePolicy::Throw, WriteFailurePolicy::Record}) {
    SCOPED_TRACE(policy == WriteFailurePolicy::Throw ? "Throw" : "Record");
    // Setup writes run under Throw in both passes, so a failing one stops the test instead of just
    // being recorded.
    store_->SetWriteFailurePolicy(WriteFailurePolicy::Throw);
    store_->SetInt("MONEY", 100);
    store_->SetString("Bike_0", "level 1");
    store_->SetWriteFailurePolicy(policy);
    ASSERT_EQ(sqlite3_exec(store_->Connection(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr), SQLITE_OK);
    log::Capture capture;
    // The setters change memory and do not fail; the write happens when the batch goes out of
    // scope at the end of the lambda, so that is where the failure appears.
    const auto purchase = [&] {
      const StoreBatch batch(*store_);
      store_->SetString("Bike_0", "level 2");
      store_->SetInt("MONEY", 0);
    };
    if (policy == WriteFailurePolicy::Throw) {
      try {
        purchase();
        FAIL() << "the closing batch should throw";
      } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("readonly"), std::string::npos) << error.what();
      }
    } else {
      purchase();
      EXPECT_TRUE(store_->writeFailure().has_value());
      EXPECT_TRUE(capture.Contains("progress is not being saved"));
    }
    ASSERT_EQ(sqlite3_exec(store_->Connection(), "PRAGMA query_only = OFF", nullptr, nullptr, nullptr), SQLITE_OK);
    // Memory is rolled back with the file: the batch had set 0 and "level 2", and 100 and "level
    // 1" are back now. Otherwise the game would show a purchase that a restart undoes.
    EXPECT_EQ(store_->GetInt("MONEY"), 100);
    EXPECT_EQ(store_->GetString("Bike_0"), "level 1");
    EXPECT_EQ(OnDisk(file_, "MONEY"), "100");
  }
}

TEST_F(StoreBatchTest, AnOperationThatThrowsStillCommitsWhatItSetAndItsErrorIsTheOneSeen) {
  // With writes refused, the batch fails while out_of_range is unwinding the stack. A second
  // exception leaving a destructor at that moment would end the process through std::terminate.
  ASSERT_EQ(sqlite3_exec(store_->Connection(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr), SQLITE_OK);
  // The batch's own failure is recorded, never thrown over the operation's.
  EXPECT_THROW(
      {
        const StoreBatch batch(*store_);
        store_->SetInt("MONEY", 1);
        throw std::out_of_range("settings list");
      },
      std::out_of_range);
  EXPECT_TRUE(store_->writeFailure().has_value());
  // With writes allowed again, the batch closed by the exception commits: leaving early is not a
  // rollback.
  ASSERT_EQ(sqlite3_exec(store_->Connection(), "PRAGMA query_only = OFF", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_THROW(
      {
        const StoreBatch batch(*store_);
        store_->SetInt("MONEY", 2);
        throw std::out_of_range("settings list");
      },
      std::out_of_range);
  EXPECT_EQ(OnDisk(file_, "MONEY"), "2") << "as single setters would have left it";
}

TEST_F(StoreBatchTest, ABatchWithoutAnInstalledStoreDoesNothing) {
  PreferenceStore::Install(nullptr);
  // With no argument the batch takes the installed store; here there is none, so it has nothing to
  // hold back or commit.
  EXPECT_NO_THROW({ const StoreBatch batch; });
  PreferenceStore::Install(store_.get());
  {
    const StoreBatch batch;
    store_->SetInt("MONEY", 3);
    EXPECT_EQ(OnDisk(file_, "MONEY"), std::nullopt);
  }
  EXPECT_EQ(OnDisk(file_, "MONEY"), "3");
  PreferenceStore::Install(nullptr);
}

// Reads come from memory, but never a stale one: a change made on the shared
// connection by someone else (a tool, a test) is seen at the next read.
TEST_F(StoreBatchTest, ReadsSeeChangesOthersMakeOnTheConnection) {
  store_->SetInt("MONEY", 10);
  store_->SetString("Bike_0", "mine");
  // Read once before the outside change, so a value held in memory would be stale afterwards.
  EXPECT_EQ(store_->GetInt("MONEY"), 10);
  // Plain SQL past the setters, covering a changed, a removed and an added row.
  ASSERT_EQ(sqlite3_exec(store_->Connection(),
                         "UPDATE preferences SET int_value = 20 WHERE key = 'MONEY';"
                         "DELETE FROM preferences WHERE key = 'Bike_0';"
                         "INSERT INTO preferences (key, int_value) VALUES ('LEVEL', 3);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(store_->GetInt("MONEY"), 20);
  EXPECT_FALSE(store_->HasKey("Bike_0"));
  EXPECT_EQ(store_->Inspect("LEVEL").integer, 3);
}

TEST(StoreFiles, ANewStoreAndItsJournalArePrivateWhateverTheUmask) {
  TempStoreDir dir;
  const std::filesystem::path file = dir.File("save.db");
  // With umask 0 no permission bits are masked, so the modes seen are the ones asked for at
  // creation. The umask belongs to the whole process, hence it is put back right after the open.
  const mode_t previous = umask(0);
  std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);
  umask(previous);
  store->SetInt("MONEY", 1);
  // The store stays open here because SQLite normally deletes -wal and -shm when the last
  // connection closes.
  for (const std::string suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    struct stat info {};
    ASSERT_EQ(stat((file.string() + suffix).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
}

}  // namespace
}  // namespace redline
