// A race's payout is kept in the save until it is collected: a game that ends
// on the result screen pays it (the plain amount) at the next start, once,
// and a tutorial whose race ended that way ends as the collect would end it.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "tests/screens/result_stand.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

bool Active(DynoScene& scene, const std::string& name) {
  return scene.object(name).activeInHierarchy();
}

// Alternates the two upgrades until their total is two above what the next race needs. The limit
// of 200 taps ends the loop if purchases stop working, so the test then fails at the race instead
// of hanging.
void BuyUntilReady(ResultStand& stand) {
  DynoScene& scene = stand.scene();
  for (int tap = 0; tap < 200 && scene.upgrades().totalUpgradesCount < GlobalManager::GetNeededUpgrades() + 2;
       ++tap) {
    stand.Tap(tap % 2 == 0 ? "UpgradeStaminaButton" : "UpgradePowerButton");
    scene.Frame();
  }
}

// The same save, the game started again.
DynoSceneOptions Restart(const std::filesystem::path& saveFile) {
  // Sets no money, so the wallet has to come from the save file.
  DynoSceneOptions options = ShippedGame();
  options.realUi = true;
  options.saveFile = saveFile;
  return options;
}

enum class Collect { None, Plain, AdvertClosedEarly, AdvertRewarded };

// The advert choices need a win, because the test taps the win screen's advert button whatever
// `win` says.
struct EndCase {
  const char* name;
  bool win;
  Collect collect;
};

// GoogleTest finds this by its name and signature and prints the case's name in failure messages.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class GameEndedOnTheResultScreen : public ::testing::TestWithParam<EndCase> {};

// Runs the game three times on one save file: the first ends after a race, the second must pay
// what was left, and the third must add nothing.
TEST_P(GameEndedOnTheResultScreen, TheNextStartPaysWhatWasNotCollectedOnce) {
  const EndCase& c = GetParam();
  const TempDir dir("redline-prize");
  const std::filesystem::path saveFile = dir.File("save.db");
  int walletAtTheEnd = 0;
  int prize = 0;
  {
    // The inner block destroys the game at its end, so the next one opens the save as a new start
    // would.
    DynoSceneOptions options = ReturningPlayer(200000);
    options.saveFile = saveFile;
    if (!c.win) options.settings.upgradesNeedToWin[0] = 500;  // a race the bike cannot win
    ResultStand stand(options);
    if (c.win) BuyUntilReady(stand);
    // Read before the race, because a win raises the prize for the next one.
    prize = GlobalManager::GetWinMoney();
    stand.RaceToTheResult();
    ASSERT_TRUE(Active(stand.scene(), c.win ? "WinScreen" : "LoseScreen"));
    if (c.collect == Collect::Plain) stand.Tap(c.win ? "WinClaimButton" : "LoseClaimButton");
    if (c.collect == Collect::AdvertClosedEarly || c.collect == Collect::AdvertRewarded) {
      stand.Tap("WinClaimAdButton");
      // The reward has to arrive before the advert closes; closing without it is the early exit,
      // which gives up the prize.
      if (c.collect == Collect::AdvertRewarded) stand.Reward();
      stand.Close();
    }
    stand.scene().Frame(kFramesPerSecond);
    walletAtTheEnd = stand.Wallet();
  }  // the game ends here

  const bool collected = c.collect != Collect::None;
  // An uncollected win pays in full and a loss pays half, rounded down, so a prize of 75 would
  // give 37. An advert closed early counts as collected and leaves nothing to pay.
  const int payout = collected ? 0 : (c.win ? prize : prize / 2);
  log::Capture capture;
  {
    ResultStand stand(Restart(saveFile));
    EXPECT_EQ(stand.Wallet(), walletAtTheEnd + payout);
    EXPECT_EQ(stand.scene().text("MoneyText").text, std::to_string(walletAtTheEnd + payout));
    EXPECT_FALSE(stand.scene().store().HasKey("UNCLAIMED_PRIZE"));
  }
  // The log line must appear exactly when there was something to pay. The check sits before the
  // third start, so the capture covers the second one alone.
  EXPECT_EQ(capture.CountAt(log::Level::Info) > 0 && capture.Contains("left uncollected"), !collected);
  {
    ResultStand stand(Restart(saveFile));
    EXPECT_EQ(stand.Wallet(), walletAtTheEnd + payout) << "paid once";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEndedOnTheResultScreen,
                         ::testing::Values(EndCase{"WonNotCollected", true, Collect::None},
                                           EndCase{"LostNotCollected", false, Collect::None},
                                           EndCase{"WonAndCollected", true, Collect::Plain},
                                           // The advert's prize or nothing, as chosen: never the plain one later.
                                           EndCase{"AdvertClosedEarly", true, Collect::AdvertClosedEarly},
                                           EndCase{"AdvertRewarded", true, Collect::AdvertRewarded}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::array<const char*, 4> kGuided = {"UpgradeStaminaButton", "UpgradePowerButton", "UpgradeIncomeButton",
                                                "RaceButton"};

TEST(TutorialRestart, ARaceWonButNotCollectedIsPaidAndEndsTheTutorialAsTheCollectWould) {
  const TempDir dir("redline-prize");
  const std::filesystem::path saveFile = dir.File("save.db");
  int walletAtTheEnd = 0;
  int prize = 0;
  {
    DynoSceneOptions options = ShippedGame();
    options.realUi = true;
    options.money = 10000;
    options.saveFile = saveFile;
    ResultStand stand(options);
    stand.Tap("StartMoneyButton");
    // Stops before the last entry, the race button, since RaceToTheResult starts the race itself.
    for (std::size_t stage = 0; stage < 3; ++stage) stand.Tap(kGuided[stage]);
    prize = GlobalManager::GetWinMoney();
    stand.RaceToTheResult();
    ASSERT_TRUE(Active(stand.scene(), "WinScreen")) << "the tutorial's race is won";
    // Taken on the result screen before any collect, so the prize is not in it yet and must appear
    // after the restart.
    walletAtTheEnd = stand.Wallet();
  }

  ResultStand stand(Restart(saveFile));
  DynoScene& scene = stand.scene();
  EXPECT_EQ(stand.Wallet(), walletAtTheEnd + prize);
  EXPECT_TRUE(scene.object("TuningButton").activeSelf());
  EXPECT_FALSE(Active(scene, "TutorialBackdrop"));
  // The tutorial guides the player through these four buttons in turn; all of them must be usable
  // at once now, or the player would be led into the race again.
  for (const char* button : kGuided)
    EXPECT_TRUE(scene.object(button).GetComponent<Button>()->interactable) << button << ": no rematch forced";
  // Gives the tutorial's closing step time to show its finger and save stage 4, the stage a
  // normally collected race also ends in.
  scene.Frame(int(1.5 * kFramesPerSecond));
  EXPECT_EQ(scene.store().GetInt("TUTOR_STATE", -1), 4);
  EXPECT_TRUE(Active(scene, "TutorialFinger")) << "one tap on the tuning button";
  // One more frame lets the tutorial's object be removed from the scene, so the search for it
  // below finds nothing.
  scene.Frame();
  EXPECT_EQ(scene.engine().scene().Find("TutorialManager"), nullptr) << "the tutorial is over";
}

}  // namespace
}  // namespace redline::testing
