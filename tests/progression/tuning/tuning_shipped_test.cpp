// Tuning parts in the game as it ships, every system running: what a fitted
// part gives reaches the dyno and the panel, and parts bought in different
// sessions all stay fitted along with the bike's levels.
#include <gtest/gtest.h>

#include "tests/progression/tuning/tuning_scene.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

void Buy(DynoScene& dyno, PartType part) {
  dyno.AddRequest(Ecs::TuningEvent{.type = part, .isRust = false});
  dyno.Frame(2);  // bought this frame; its silent upgrade is applied in the next
}

TEST(ShippedTuning, TheBodySwitchesOnTheBikesIncomeBonus) {
  DynoSceneOptions options = ShippedGame();
  options.money = 100000;  // a wallet that pays for every part bought below
  DynoScene dyno(options);
  dyno.Frame();
  ASSERT_EQ(dyno.player().moneyEarning, 1);
  Buy(dyno, PartType::Body);
  // (income level 0 + the first bike's tuning bonus + 1) x (bike 0 + 1)
  EXPECT_EQ(dyno.player().moneyEarning, GlobalManager::gameSettings.tuningIncomeMoney[0] + 1);
  EXPECT_EQ(GlobalManager::GetBikeInfo().upgrades[int(UpgradeType::SilentIncome)], 1);
}

TEST(ShippedTuning, TheEngineCountsTowardTheRaceAndMovesTheDifficultyWord) {
  // A bike one upgrade short of "HARD" (it needs 11; 4 bought leaves 7 missing).
  DynoSceneOptions options = ShippedGame();
  options.money = 100000;  // a wallet that pays for every part bought below
  // The built-in record's first race demands 11, room for every word; the
  // shipped one demands 2.
  options.settings.upgradesNeedToWin = GameSettings{}.upgradesNeedToWin;
  options.saved = [] { GlobalManager::SaveBike({4, 0, 0, 0, 0, 0}, {}); };
  DynoScene dyno(options);
  dyno.Frame();
  ASSERT_EQ(dyno.text("RaceDifficultyText").text, "IMPOSSIBLE");
  Buy(dyno, PartType::Engine);
  EXPECT_EQ(dyno.upgrades().totalUpgradesCount, 5);
  EXPECT_EQ(dyno.text("RaceDifficultyText").text, "HARD");
  EXPECT_EQ(dyno.text("PowerLevelText").text, "LEVEL 0") << "a silent upgrade shows on no label";
}

TEST(ShippedTuning, PartsBoughtInTwoSessionsStayFittedWithTheBikesLevels) {
  TempDir dir("redline-tuning-sessions");
  DynoSceneOptions options = ShippedGame();
  options.money = 100000;  // a wallet that pays for every part bought below
  options.saveFile = dir.File("save.db");
  {
    DynoScene first(options);
    first.Frame();
    first.AddRequest(Ecs::UpgradeEvent{.type = UpgradeType::Stamina, .state = 0});
    first.Frame();
    Buy(first, PartType::Seat);
  }
  DynoScene second(options);
  second.Frame();
  Buy(second, PartType::Steering);
  const BikeInfo saved = GlobalManager::GetBikeInfo();
  EXPECT_TRUE(saved.tunings[int(PartType::Seat)]);
  EXPECT_TRUE(saved.tunings[int(PartType::Steering)]);
  EXPECT_EQ(saved.upgrades[int(UpgradeType::Stamina)], 1);
}

}  // namespace
}  // namespace redline::testing
