// The policy's choices on garage views made by hand: what it may press, and
// what it saves for.
#include <gtest/gtest.h>

#include "game/autoplay/demo_log.h"
#include "game/autoplay/demo_policy.h"

namespace redline::autoplay {
namespace {

// A garage a player could use: the main screen up, every upgrade pressable
// at its shipped first price, a race the badge calls HARD, the wallet empty.
GarageView Garage() {
  GarageView view;
  view.gameScene = true;
  view.mainScreen = true;
  view.upgrades = {UpgradeOffer{UpgradeKind::Stamina, true, true, 100, false, 0},
                   UpgradeOffer{UpgradeKind::Power, true, true, 150, false, 0},
                   UpgradeOffer{UpgradeKind::Income, true, true, 200, false, 0}};
  view.racePressable = true;
  view.raceDifficulty = "HARD";
  return view;
}

UpgradeOffer& Offer(GarageView& view, UpgradeKind kind) {
  return view.upgrades[static_cast<std::size_t>(kind)];
}

TEST(DemoPolicy, NeverChoosesAButtonAFingerCouldNotPress) {
  struct Case {
    const char* what;
    void (*change)(GarageView&);
    const char* forbidden;
  };
  const Case cases[] = {
      {"stamina, the cheapest, not pressable",
       [](GarageView& v) { Offer(v, UpgradeKind::Stamina).pressable = false; }, "UpgradeStaminaButton"},
      {"a winnable race whose button is not pressable",
       [](GarageView& v) {
         v.raceDifficulty = "EASY";
         v.racePressable = false;
       },
       "RaceButton"},
      {"an advert over everything",
       [](GarageView& v) {
         v.advertShowing = true;
         v.raceDifficulty = "EASY";
       },
       "RaceButton"},
      {"the tuning screen's cheap part while the tuning button is not pressable",
       [](GarageView& v) {
         v.parts = {PartOffer{.position = 3, .part = PartType::Engine, .offered = true, .price = 10}};
       },
       "TuningButton"},
  };
  for (const Case& c : cases) {
    GarageView view = Garage();
    view.money = 100000;  // everything affordable, so only pressability decides
    c.change(view);
    const Action action = DemoPolicy().Decide(view, false);
    EXPECT_NE(action.button, c.forbidden) << c.what;
    if (view.advertShowing) {
      EXPECT_EQ(action.kind, Action::Kind::Wait) << c.what;
    }
  }
}

TEST(DemoPolicy, SavesForThePriceInsteadOfTappingAFreeOffer) {
  GarageView view = Garage();
  view.money = 60;
  for (UpgradeOffer& offer : view.upgrades) offer.shownFree = true;  // the wallet is short of all
  EXPECT_EQ(DemoPolicy().Decide(view, false).kind, Action::Kind::StartRev);
  view.stamina = 0.5f;  // still recovering: wait for a whole bar
  EXPECT_EQ(DemoPolicy().Decide(view, false).kind, Action::Kind::Wait);
}

TEST(DemoPolicy, BuysTheCheapestRaceUpgradeThenRacesOnceTheBadgeSaysWinnable) {
  GarageView view = Garage();
  view.money = 120;
  Action action = DemoPolicy().Decide(view, false);
  EXPECT_EQ(action.button, "UpgradeStaminaButton");
  EXPECT_EQ(action.price, 100);
  view.raceDifficulty = "CHALLENGING";
  EXPECT_EQ(DemoPolicy().Decide(view, false).button, "RaceButton");
}

TEST(DemoPolicy, TakesIncomeWhileItCostsLittleBesideTheNextRaceUpgrade) {
  GarageView view = Garage();
  view.money = 1000;
  Offer(view, UpgradeKind::Stamina).price = 140;  // income's 200 is within 1.5 times of it
  Offer(view, UpgradeKind::Power).price = 300;
  EXPECT_EQ(DemoPolicy().Decide(view, false).button, "UpgradeIncomeButton");
  Offer(view, UpgradeKind::Stamina).price = 120;  // now 200 is more than 1.5 times
  EXPECT_EQ(DemoPolicy().Decide(view, false).button, "UpgradeStaminaButton");
}

TEST(DemoPolicy, TakesTheGiftCollectsThePlainPrizeAndLiftsTheFingerWhenTheBarIsSpent) {
  GarageView view = Garage();
  view.startMoneyPressable = true;
  EXPECT_EQ(DemoPolicy().Decide(view, false).button, "StartMoneyButton");
  view = Garage();
  view.mainScreen = false;
  view.winClaimPressable = true;
  EXPECT_EQ(DemoPolicy().Decide(view, false).button, "WinClaimButton");
  view = Garage();
  view.stamina = 0.99f;
  EXPECT_EQ(DemoPolicy().Decide(view, true).kind, Action::Kind::Wait);
  view.stamina = 1.0f;
  EXPECT_EQ(DemoPolicy().Decide(view, true).kind, Action::Kind::StopRev);
}

TEST(DemoPolicy, OnlyOpensTheRaceWhenItIsTheOneThingTheGarageAllows) {
  // A guided first session opens the race button alone: the race is taken
  // even though the badge does not call it winnable.
  GarageView view = Garage();
  view.money = 1000;
  for (UpgradeOffer& offer : view.upgrades) offer.pressable = false;
  EXPECT_EQ(DemoPolicy().Decide(view, false).button, "RaceButton");
}

TEST(DemoLog, StampsGameTimeInMinutesAndSeconds) {
  EXPECT_EQ(ClockStamp(0.0), "[00:00]");
  EXPECT_EQ(ClockStamp(83.99), "[01:23]");
  EXPECT_EQ(ClockStamp(3725.0), "[62:05]");
  EXPECT_EQ(WholeNumber("150"), 150);
  EXPECT_EQ(WholeNumber("FREE"), std::nullopt);
  EXPECT_EQ(WholeNumber(""), std::nullopt);
  EXPECT_EQ(WholeNumber("12a"), std::nullopt);
}

}  // namespace
}  // namespace redline::autoplay
