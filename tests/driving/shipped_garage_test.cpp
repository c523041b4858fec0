// The garage as the game ships it: the game scene with every game system and
// the shipped settings, on the save of a player past the tutorial (with a
// fresh bike), pressed where the player presses.
// What these tests expect is what a player sees today; values the game does
// not set yet are named where a test depends on them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

// Presses and holds until the garage run is cut (at most `limit` frames);
// returns the frames it lasted.
int HoldUntilTheRunEnds(DynoScene& garage, int limit = 400) {
  garage.Press();
  int frames = 0;
  do {
    garage.Frame();
    ++frames;
  } while (garage.Count<Ecs::EarningMoneyState>() > 0 && frames < limit);
  return frames;
}

TEST(ShippedGarage, RevvingMovesTheSpeedAndRpmReadoutsAndTheGauge) {
  DynoScene garage(ReturningPlayer());
  garage.Frame();
  const float restingNeedle = garage.rpmArrow().localEulerAngles().z;
  garage.Press();
  garage.Frame(60);
  EXPECT_EQ(garage.Count<Ecs::EarningMoneyState>(), 1u);
  EXPECT_EQ(garage.text("SpeedText").text, "SPEED\n11mph");
  EXPECT_GT(garage.player().rpm, 869) << "above the idle range";
  EXPECT_EQ(garage.text("RpmText").text, "RPM\n" + std::to_string(garage.player().rpm));
  EXPECT_NE(garage.rpmArrow().localEulerAngles().z, restingNeedle);
  EXPECT_GT(garage.rpmFiller().fillAmount(), 0.16f);
  EXPECT_LT(garage.staminaMask().padding.z, 300.0f) << "the stamina bar shows";
  EXPECT_EQ(garage.sound()->currentRpm, float(garage.player().rpm)) << "the engine note follows";
}

TEST(ShippedGarage, StaminaDrainsAndCutsTheRunAfterTwoSecondsThenRecovers) {
  DynoScene garage(ReturningPlayer());
  EXPECT_EQ(HoldUntilTheRunEnds(garage), 121);
  EXPECT_EQ(garage.stamina().value(), 1.0f);
  EXPECT_EQ(garage.staminaMask().padding.z, 0.0f) << "the bar is full";
  garage.Frame(30);
  EXPECT_EQ(garage.Count<Ecs::EarningMoneyState>(), 0u) << "holding on does not rev again";
  garage.Release();
  garage.Frame(180);
  EXPECT_EQ(garage.stamina().value(), 0.0f);
  EXPECT_EQ(garage.text("SpeedText").text, "SPEED\n0mph");
}

// A fresh bike earns 1 a tick ((income level 0 + 1) x (bike 0 + 1)) and the
// panel prices its first levels. The 121-frame run pays 12 ticks (the first
// after 0.5 s, then one every 8 frames of 1/60 s).
TEST(ShippedGarage, AFreshBikeEarnsOneATickAndThePanelShowsTheFirstPrices) {
  DynoScene garage(ReturningPlayer(100000));  // a wallet that pays every price shown
  garage.Frame();
  EXPECT_EQ(garage.text("MoneyText").text, "100000");
  EXPECT_EQ(garage.text("StaminaCostText").text, "100");
  EXPECT_EQ(garage.text("PowerCostText").text, "150");
  EXPECT_EQ(garage.text("IncomeCostText").text, "200");

  HoldUntilTheRunEnds(garage);
  EXPECT_EQ(garage.player().moneyEarning, 1);
  EXPECT_EQ(garage.moneyManager().money, 100012);
  EXPECT_EQ(garage.text("MoneyText").text, "100012");
  const std::vector<std::string> floating = garage.FloatingMoneyTexts();
  ASSERT_FALSE(floating.empty());
  for (const std::string& text : floating) EXPECT_EQ(text, "$1");

  garage.Release();
  garage.Frame();
  EXPECT_EQ(garage.store().GetInt("MONEY", -1), 100012);
}

TEST(ShippedGarage, ARunToExhaustionSavesAndShowsTheTopSpeed) {
  DynoScene garage(ReturningPlayer());
  HoldUntilTheRunEnds(garage);
  EXPECT_EQ(garage.store().GetInt("TOP_SPEED", -1), 22);
  EXPECT_EQ(garage.textMesh("TopSpeedText").text, "Top speed: 22 mph");
}

// Without upgrades the dyno tops out below the first gear window, so a
// fresh bike stays in first gear. With levels saved on the bike's record,
// the game's effect system lights the exhaust from the garage's fire
// template at each shift.
TEST(ShippedGarage, AFreshBikeStaysInFirstGearAndAnUpgradedOneShiftsWithFire) {
  {
    DynoScene garage(ReturningPlayer());
    garage.Press();
    for (int frame = 0; frame < 121; ++frame) {
      garage.Frame();
      ASSERT_EQ(garage.text("GearText").text, "GEAR\n1") << "frame " << frame;
    }
    EXPECT_EQ(garage.RootsNamed("FireTemplate"), 0);
  }
  DynoSceneOptions options = ReturningPlayer();
  options.saved = [] {
    std::array<int, GameSettings::kUpgradeTypeCount> levels{};
    levels[int(GlobalManager::UpgradeType::Stamina)] = 20;
    levels[int(GlobalManager::UpgradeType::Power)] = 20;
    GlobalManager::SaveBike(levels, {});
  };
  DynoScene garage(options);
  garage.Press();
  garage.Frame();
  int frame = 1;
  while (garage.player().currentGear == 0 && frame < 200) {
    garage.Frame();
    ++frame;
  }
  ASSERT_EQ(garage.player().currentGear, 1) << "no shift within " << frame << " frames";
  EXPECT_EQ(garage.text("GearText").text, "GEAR\n2");
  EXPECT_EQ(garage.RootsNamed("FireTemplate"), int(garage.player().fireOffsets.size()));
  EXPECT_GT(garage.RootsNamed("FireTemplate"), 0);
}

}  // namespace
}  // namespace redline::testing
