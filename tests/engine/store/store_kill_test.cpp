// A writer process killed with SIGKILL at a random point must not lose any
// value whose setter had returned. Kill points are counted in acknowledged
// writes, not in time, so the test is deterministic in what it demands.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/store/preference_store.h"
#include "tests/engine/store/temp_store_dir.h"

namespace redline {
namespace {

// Far more writes than any kill point, so the child is always killed mid-run.
constexpr int kMaxOperations = 1'000'000;

std::string IntKey(int round, int index) {
  return fmt::format("r{}_k{}", round, index);
}
std::string TextKey(int round) {
  return fmt::format("r{}_last", round);
}
std::string TextValue(int index) {
  return fmt::format("v{}_{}", index, std::string(index % 50, '*'));
}

// Even operations store a new integer key, odd ones overwrite one text key.
// Each is acknowledged on the pipe only after its setter returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int ackFd) {
  try {
    auto store = PreferenceStore::Open(file);
    for (int operation = 0; operation < kMaxOperations; ++operation) {
      if (operation % 2 == 0) {
        store->SetInt(IntKey(round, operation / 2), operation / 2);
      } else {
        store->SetString(TextKey(round), TextValue(operation / 2));
      }
      if (write(ackFd, &operation, sizeof operation) != sizeof operation) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

// What a round may find: every acknowledged write, and perhaps the one write
// that finished without being acknowledged.
struct RoundExpectation {
  int round;
  int acknowledged;  // operations 0 .. acknowledged-1 returned
};

void ExpectRoundSurvived(const PreferenceStore& store, const RoundExpectation& expected) {
  SCOPED_TRACE(fmt::format("round {}, {} acknowledged", expected.round, expected.acknowledged));
  int inFlight = expected.acknowledged;
  for (int operation = 0; operation <= inFlight + 2; operation += 2) {
    std::string key = IntKey(expected.round, operation / 2);
    if (operation < inFlight) {
      ASSERT_EQ(store.GetInt(key, -1), operation / 2) << key;
    } else if (operation == inFlight) {
      if (store.HasKey(key)) {
        EXPECT_EQ(store.GetInt(key, -1), operation / 2) << key;
      }
    } else {
      EXPECT_FALSE(store.HasKey(key)) << key << " was never written";
    }
  }
  std::set<std::string> allowed;
  int lastText = inFlight % 2 == 1 ? inFlight - 2 : inFlight - 1;
  if (lastText >= 0) allowed.insert(TextValue(lastText / 2));
  if (inFlight % 2 == 1) allowed.insert(TextValue(inFlight / 2));
  if (lastText < 0) allowed.insert("<unset>");
  std::string text = store.GetString(TextKey(expected.round), "<unset>");
  EXPECT_TRUE(allowed.count(text) == 1) << "text key holds \"" << text << "\"";
}

TEST(StoreKillTest, SigkilledWriterLosesNoAcknowledgedValue) {
  testing::TempStoreDir dir;
  std::filesystem::path file = dir.File("prefs.db");
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> killPoint(1, 3000);
  std::vector<RoundExpectation> rounds;

  for (int round = 0; round < 20; ++round) {
    int killAfter = killPoint(random);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunWriter(file, round, pipeFds[1]);
    }
    close(pipeFds[1]);

    int lastAcknowledged = -1;
    int operation = 0;
    while (lastAcknowledged + 1 < killAfter &&
           read(pipeFds[0], &operation, sizeof operation) == sizeof operation) {
      lastAcknowledged = operation;
    }
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe count too: those setters returned.
    while (read(pipeFds[0], &operation, sizeof operation) == sizeof operation) lastAcknowledged = operation;
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_GE(lastAcknowledged + 1, killAfter) << "writer died before the kill point";

    rounds.push_back({round, lastAcknowledged + 1});
    // Earlier rounds too: a later crash must not take back older values.
    auto store = PreferenceStore::Open(file);
    for (const RoundExpectation& expected : rounds) ExpectRoundSurvived(*store, expected);
    if (HasFatalFailure()) return;
  }
}

// Batches of three keys that always hold the same number: a kill at any
// moment leaves the three equal, at least at the last acknowledged batch.
[[noreturn]] void RunBatchWriter(const std::filesystem::path& file, int ackFd) {
  try {
    auto store = PreferenceStore::Open(file);
    for (int batch = 1; batch < kMaxOperations; ++batch) {
      {
        const StoreBatch together(*store);
        store->SetInt("LEVEL_NUMBER", batch);
        store->SetString("Bike_0", TextValue(batch));
        store->SetInt("WIN_MONEY", batch);
      }
      if (write(ackFd, &batch, sizeof batch) != sizeof batch) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

TEST(StoreKillTest, SigkilledBatchWriterLeavesEachBatchWholeOrAbsent) {
  testing::TempStoreDir dir;
  const std::filesystem::path file = dir.File("prefs.db");
  std::mt19937 random(20270105);
  std::uniform_int_distribution<int> killPoint(1, 1500);
  for (int round = 0; round < 20; ++round) {
    const int killAfter = killPoint(random);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunBatchWriter(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    int acknowledged = 0;
    int batch = 0;
    while (acknowledged < killAfter && read(pipeFds[0], &batch, sizeof batch) == sizeof batch) acknowledged = batch;
    kill(child, SIGKILL);
    while (read(pipeFds[0], &batch, sizeof batch) == sizeof batch) acknowledged = batch;
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own";

    auto store = PreferenceStore::Open(file);
    SCOPED_TRACE(fmt::format("round {}, batch {} acknowledged", round, acknowledged));
    const int level = store->GetInt("LEVEL_NUMBER", -1);
    EXPECT_GE(level, acknowledged);
    EXPECT_LE(level, acknowledged + 1) << "at most the batch in flight besides";
    EXPECT_EQ(store->GetString("Bike_0"), TextValue(level));
    EXPECT_EQ(store->GetInt("WIN_MONEY", -1), level);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace redline
