// A won race: wins toward the next unlock, bike unlocks, the level cap and
// the late-game flag.
#include <gtest/gtest.h>

#include "game/world/global_manager.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using progress_test::ProgressStoreTest;

class WonRaceTest : public ProgressStoreTest {};

TEST_F(WonRaceTest, FiveWinsUnlockTheNextBike) {
  // SetProgressionDone returns the wins collected toward the next unlock, and 0 for the win that
  // unlocks.
  const int expectedReturns[] = {1, 2, 3, 4, 0};
  for (int win = 1; win <= 5; ++win) {
    EXPECT_EQ(GM::SetProgressionDone(), expectedReturns[win - 1]) << "win " << win;
    EXPECT_EQ(GM::GetCurrentLevel(), win < 5 ? 0 : 1) << "win " << win;
    EXPECT_EQ(GM::GetCurrentProgression(), win % 5) << "win " << win;
    EXPECT_EQ(GM::GetLevelNumber(), 1 + win) << "win " << win;
    // The prize starts at 500 and grows by 400 a win, so it stands at 2500 after the fifth.
    EXPECT_EQ(GM::GetWinMoney(), 500 + 400 * win) << "win " << win;
  }
  EXPECT_EQ(GM::GetLateGameState(), 0);
}

TEST_F(WonRaceTest, FollowsWinsToOpenFromTheSettings) {
  GameSettings settings;
  settings.winsToOpen = 3;
  // Resized along with winsToOpen, to one entry for each win toward an unlock.
  settings.upgradesNeedPerLevel = {0, 3, 6};
  GM::SetGameSettings(settings);
  EXPECT_EQ(GM::SetProgressionDone(), 1);
  EXPECT_EQ(GM::SetProgressionDone(), 2);
  EXPECT_EQ(GM::SetProgressionDone(), 0);
  EXPECT_EQ(GM::GetCurrentLevel(), 1);
}

// Five unlocks of five wins each lead from level 0 to 5, so win 25 opens the last bike. The flag
// is read before each win to show that it does not turn early.
TEST_F(WonRaceTest, LateGameTurnsOneExactlyWhenTheLastBikeUnlocks) {
  for (int win = 1; win <= 25; ++win) {
    EXPECT_EQ(GM::GetLateGameState(), 0) << "before win " << win;
    const int result = GM::SetProgressionDone();
    EXPECT_EQ(result, win % 5) << "win " << win;
    EXPECT_EQ(GM::GetCurrentLevel(), win / 5) << "win " << win;
  }
  EXPECT_EQ(GM::GetLateGameState(), 1);
  EXPECT_EQ(GM::GetCurrentLevel(), 5);
  EXPECT_EQ(GM::GetLevelNumber(), 26);
}

TEST_F(WonRaceTest, LevelStaysAtFiveAfterTheLastUnlock) {
  Store().SetInt("LEVEL", 5);
  Store().SetInt("LATE_GAME", 2);  // the unlock has been shown
  const int expectedReturns[] = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(GM::SetProgressionDone(), expectedReturns[i]) << "win " << i + 1;
    // Read from the store because GetCurrentLevel would repair a saved 6 to 5 and hide a missing
    // cap.
    EXPECT_EQ(Store().GetInt("LEVEL"), 5) << "win " << i + 1;
    EXPECT_EQ(GM::GetLateGameState(), 2) << "win " << i + 1;
  }
}

// Here the flag is already 1 and must stay 1, while the progress starts over at 0.
TEST_F(WonRaceTest, WinThatWouldReachLevelSixStoresFive) {
  Store().SetInt("LEVEL", 5);
  Store().SetInt("PROGRESSION", 4);
  Store().SetInt("LATE_GAME", 1);
  EXPECT_EQ(GM::SetProgressionDone(), 0);
  EXPECT_EQ(Store().GetInt("LEVEL"), 5);
  EXPECT_EQ(Store().GetInt("PROGRESSION"), 0);
  EXPECT_EQ(Store().GetInt("LATE_GAME"), 1);
}

TEST_F(WonRaceTest, AtLevelFiveWithoutTheFlagTheFlagIsSetAndTheLevelCapped) {
  // Reached by a cleared flag (cheat panel); the level must still not pass 5.
  Store().SetInt("LEVEL", 5);
  // One win short of an unlock, with no "LATE_GAME" saved, so this win must set the flag to 1.
  Store().SetInt("PROGRESSION", 4);
  EXPECT_EQ(GM::SetProgressionDone(), 0);
  EXPECT_EQ(Store().GetInt("LEVEL"), 5);
  EXPECT_EQ(Store().GetInt("LATE_GAME"), 1);
}

}  // namespace
}  // namespace redline
