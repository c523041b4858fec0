// Whole demo sessions on the shipped game scene (every game system, the
// garage's own UI deciding what a press hits, the shipped settings and a
// fresh save).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_find.h"
#include "game/autoplay/demo_session.h"
#include "tests/support/dyno_scene.h"

namespace redline::autoplay {
namespace {

using testing::DynoScene;
using testing::ShippedGame;

constexpr double kMinute = 60.0;
// Long enough for the first purchases, the first race and its result.
constexpr double kShortSessionSeconds = 100.0;

std::vector<std::string> LinesOfAShortSession() {
  DynoScene game(ShippedGame());
  DemoSession demo(game.engine());
  demo.Run({.maxSeconds = kShortSessionSeconds, .untilBike = std::nullopt, .tailSeconds = 0.0});
  return demo.lines();
}

TEST(DemoSession, ReachesTheSecondBikeWithinTheDemosBound) {
  DynoScene game(ShippedGame());
  DemoSession demo(game.engine());
  // A few seconds past the unlock: the fifth prize is collected after it.
  demo.Run({.maxSeconds = 15.0 * kMinute, .untilBike = 1, .tailSeconds = 5.0});
  EXPECT_EQ(GlobalManager::GetCurrentLevel(), 1);
  EXPECT_EQ(GlobalManager::GetCurrentBike(), 1);
  const DemoProgress& progress = demo.progress();
  ASSERT_TRUE(progress.bikeReachedAt[1].has_value());
  EXPECT_LT(*progress.bikeReachedAt[1], 15.0 * kMinute);
  // A first purchase within a minute, the first race won, five wins for the
  // second bike.
  ASSERT_TRUE(progress.firstPurchaseAt.has_value());
  EXPECT_LT(*progress.firstPurchaseAt, kMinute);
  EXPECT_EQ(progress.firstRaceWon, true);
  EXPECT_EQ(progress.wins, 5);
  const auto logged = [&](const std::string& text) {
    return std::any_of(demo.lines().begin(), demo.lines().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(logged("unlocked bike 2"));
  EXPECT_TRUE(logged("bike 2 on the dyno"));
  EXPECT_FALSE(logged("WinClaimAdButton"));
  EXPECT_EQ(std::count(demo.taps().begin(), demo.taps().end(), "WinClaimAdButton"), 0);
}

TEST(DemoSession, AShortSessionLogsTheSameLinesEveryRun) {
  const std::vector<std::string> first = LinesOfAShortSession();
  ASSERT_GE(first.size(), 4u);
  // A fresh game: the tutorial's gift comes first, then its first upgrade.
  EXPECT_NE(first[0].find("took the start gift"), std::string::npos) << first[0];
  EXPECT_NE(first[1].find("bought Stamina level 1 for 100"), std::string::npos) << first[1];
  EXPECT_EQ(LinesOfAShortSession(), first);
}

TEST(DemoSession, NeverPressesAButtonThatIsInactiveOrNotInteractable) {
  // Set by the test, not a fresh save: a player past the tutorial (which
  // would open the stamina button itself) with a wallet that pays for
  // anything, so only what a finger can press keeps the player from buying
  // stamina and power.
  DynoScene game(testing::ReturningPlayer(100000));
  game.Frame();
  Button* stamina = FindButton(game.engine().scene(), "UpgradeStaminaButton");
  ASSERT_NE(stamina, nullptr);
  stamina->interactable = false;
  game.object("UpgradePowerButton").SetActive(false);
  DemoSession demo(game.engine());
  demo.Run({.maxSeconds = 20.0, .untilBike = std::nullopt, .tailSeconds = 0.0});
  const std::vector<std::string>& taps = demo.taps();
  EXPECT_EQ(std::count(taps.begin(), taps.end(), "UpgradeStaminaButton"), 0);
  EXPECT_EQ(std::count(taps.begin(), taps.end(), "UpgradePowerButton"), 0);
  EXPECT_EQ(game.text("StaminaLevelText").text, "LEVEL 0");
  EXPECT_EQ(game.text("PowerLevelText").text, "LEVEL 0");
  // What it could press it did: income levels and the race-counting parts.
  EXPECT_NE(game.text("IncomeLevelText").text, "LEVEL 0");
  EXPECT_GT(std::count_if(taps.begin(), taps.end(), [](const std::string& tap) { return tap.starts_with("TunePart"); }),
            0);
}

}  // namespace
}  // namespace redline::autoplay
