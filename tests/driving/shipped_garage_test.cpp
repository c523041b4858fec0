// The garage as the game ships it: the game scene with every game system and
// the shipped settings, on a fresh save, pressed where the player presses.
// What these tests expect is what a player sees today; values the game does
// not set yet are named where a test depends on them.
#include <gtest/gtest.h>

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
  DynoScene garage(ShippedGame());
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
  DynoScene garage(ShippedGame());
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

// The game scene sets no income per tick and no upgrade prices yet (the
// upgrade system sets them and is still to come): a full run pays 0 a tick,
// so the wallet stays at the start money and every price shows 0. Once the
// upgrade system lands, these expectations change.
TEST(ShippedGarage, TheWalletStaysAtTheStartMoneyWhileTheIncomePerTickIsZero) {
  DynoScene garage(ShippedGame());
  garage.Frame();
  EXPECT_EQ(garage.text("MoneyText").text, "100000");
  for (const char* price : {"StaminaCostText", "PowerCostText", "IncomeCostText"})
    EXPECT_EQ(garage.text(price).text, "0") << price;

  HoldUntilTheRunEnds(garage);
  EXPECT_EQ(garage.player().moneyEarning, 0);
  EXPECT_EQ(garage.moneyManager().money, 100000);
  EXPECT_EQ(garage.text("MoneyText").text, "100000");
  // Each tick still raises its floating amount, of 0.
  const std::vector<std::string> floating = garage.FloatingMoneyTexts();
  ASSERT_FALSE(floating.empty());
  for (const std::string& text : floating) EXPECT_EQ(text, "$0");

  garage.Release();
  garage.Frame();
  EXPECT_EQ(garage.store().GetInt("MONEY", -1), 100000) << "saved when the finger is lifted";
}

TEST(ShippedGarage, ARunToExhaustionSavesAndShowsTheTopSpeed) {
  DynoScene garage(ShippedGame());
  HoldUntilTheRunEnds(garage);
  EXPECT_EQ(garage.store().GetInt("TOP_SPEED", -1), 22);
  EXPECT_EQ(garage.textMesh("TopSpeedText").text, "Top speed: 22 mph");
}

// Without upgrades the dyno tops out below the first gear window, so a
// fresh bike stays in first gear (the upgrade levels come with the upgrade
// system). With levels set here, the game's effect system lights the
// exhaust from the garage's fire template at each shift.
TEST(ShippedGarage, AFreshBikeStaysInFirstGearAndAnUpgradedOneShiftsWithFire) {
  {
    DynoScene garage(ShippedGame());
    garage.Press();
    for (int frame = 0; frame < 121; ++frame) {
      garage.Frame();
      ASSERT_EQ(garage.text("GearText").text, "GEAR\n1") << "frame " << frame;
    }
    EXPECT_EQ(garage.RootsNamed("FireTemplate"), 0);
  }
  DynoSceneOptions options = ShippedGame();
  options.upgrades[int(GlobalManager::UpgradeType::Stamina)] = 20;  // not loaded by the game scene yet
  options.upgrades[int(GlobalManager::UpgradeType::Power)] = 20;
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
