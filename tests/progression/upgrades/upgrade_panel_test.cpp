// The upgrade levels and the panel of the garage: what a fresh or saved bike
// shows, what each kind of request changes, and when the first-level event
// that the tutorial listens to fires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/progression/upgrades/upgrade_garage.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

constexpr std::array kVisible{Type::Stamina, Type::Power, Type::Income};
constexpr std::array<const char*, 3> kCostTexts{"StaminaCostText", "PowerCostText", "IncomeCostText"};

TEST(UpgradePanel, AFreshBikeStartsAtLevelZeroWithTheFirstPricesAndEarnsOneATick) {
  DynoScene garage(UpgradeGarage());
  garage.Frame();
  for (std::size_t i = 0; i < kVisible.size(); ++i) {
    SCOPED_TRACE(kCostTexts[i]);
    const int price = GlobalManager::GetUpgradeCost(kVisible[i], 0);
    EXPECT_EQ(garage.upgrades().upgradesCurrentCost[i], price);
    EXPECT_EQ(garage.text(kCostTexts[i]).text, std::to_string(price));
  }
  for (std::size_t silent = 3; silent < 6; ++silent)
    EXPECT_EQ(garage.upgrades().upgradesCurrentCost[silent], 0);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 0);
  EXPECT_EQ(garage.player().moneyEarning, 1);
  EXPECT_EQ(garage.store().GetString("Bike_0", ""), BikeInfo{}.ToJson()) << "the fresh record is stored";
}

TEST(UpgradePanel, BuyingIncomeRaisesTheIncomePerTickButNotTheRaceReadiness) {
  DynoScene garage(UpgradeGarage([] { SaveLevels({2, 3, 0, 0, 0, 0}); }));
  garage.Frame();
  ASSERT_EQ(garage.upgrades().totalUpgradesCount, 5);
  const int price = GlobalManager::GetUpgradeCost(Type::Income, 0);
  const int money = garage.moneyManager().money;

  garage.AddRequest(UpgradeRequest(Type::Income));
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Income), 1);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 5);
  EXPECT_EQ(garage.player().moneyEarning, 2) << "(income level 1 + 1) x (bike 0 + 1)";
  EXPECT_EQ(garage.moneyManager().money, money - price);
  EXPECT_EQ(garage.text("IncomeCostText").text,
            std::to_string(GlobalManager::GetUpgradeCost(Type::Income, 1)));
  EXPECT_EQ(SavedLevels(), (UpgradeValues{2, 3, 1, 0, 0, 0}));
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

TEST(UpgradePanel, AGrantedRequestRaisesLevelPriceAndSaveWithoutCharging) {
  DynoScene garage(UpgradeGarage());
  garage.Frame();
  const int money = garage.moneyManager().money;

  garage.AddRequest(UpgradeRequest(Type::Power, 2));
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Power), 1);
  EXPECT_EQ(garage.upgrades().upgradesCurrentCost[1], GlobalManager::GetUpgradeCost(Type::Power, 1));
  EXPECT_EQ(SavedLevels(), (UpgradeValues{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(garage.moneyManager().money, money);
  EXPECT_EQ(garage.text("MoneyText").text, std::to_string(money));
  EXPECT_EQ(garage.Count<Ecs::AddMoneyEvent>(), 0u);
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

TEST(UpgradePanel, ASilentRequestCountsForTheRaceWithoutChargingOrTouchingThePrices) {
  // An empty wallet: the silent kinds cost nothing and always pass.
  DynoScene garage(UpgradeGarage([] { GlobalManager::SetMoney(0); }));
  garage.Frame();
  const auto prices = garage.upgrades().upgradesCurrentCost;

  garage.AddRequest(UpgradeRequest(Type::SilentPower));
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::SilentPower), 1);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 1);
  EXPECT_EQ(garage.upgrades().upgradesCurrentCost, prices);
  EXPECT_EQ(garage.moneyManager().money, 0);
  EXPECT_EQ(SavedLevels(), (UpgradeValues{0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(garage.player().moneyEarning, 1);

  garage.AddRequest(UpgradeRequest(Type::SilentIncome));
  garage.Frame();
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 1) << "income never counts";
  EXPECT_EQ(garage.player().moneyEarning, 11) << "(0 + the bike's tuning bonus 10 + 1) x 1";
  EXPECT_EQ(garage.moneyManager().money, 0);
}

TEST(UpgradePanel, TheFirstLevelOfEachVisibleUpgradeOnEachBikeIsAnnouncedOnce) {
  DynoScene garage(UpgradeGarage());
  std::vector<Type> bought;
  GlobalManager::OnUpgradeBought += [&bought](Type type) { bought.push_back(type); };
  garage.Frame();

  for (Type type : {Type::Stamina, Type::Stamina, Type::Power, Type::SilentStamina, Type::SilentPower,
                    Type::SilentIncome, Type::Income, Type::Income}) {
    garage.AddRequest(UpgradeRequest(type));
    garage.Frame();
  }
  EXPECT_EQ(bought, (std::vector{Type::Stamina, Type::Power, Type::Income}));

  // The next bike, as bike selection switches to it: saved, then a reload signal.
  garage.store().SetInt("LEVEL", 1);
  GlobalManager::SetCurrentBike(1);
  const EcsEntity reload = garage.AddRequest(Ecs::InitEvent{});
  garage.Frame();
  EXPECT_TRUE(garage.world().IsAlive(reload)) << "the bike system removes the signal, not this one";
  garage.world().DestroyEntity(reload);
  EXPECT_EQ(garage.upgrades().upgrades, UpgradeValues{}) << "the other bike's record";
  EXPECT_EQ(garage.upgrades().upgradesCurrentCost[0], GlobalManager::GetUpgradeCost(Type::Stamina, 0));
  EXPECT_EQ(garage.player().moneyEarning, 2) << "(0 + 1) x (bike 1 + 1)";

  garage.AddRequest(UpgradeRequest(Type::Stamina));
  garage.Frame();
  EXPECT_EQ(bought, (std::vector{Type::Stamina, Type::Power, Type::Income, Type::Stamina}));
  EXPECT_EQ(SavedLevels(), (UpgradeValues{1, 0, 0, 0, 0, 0}));
  GlobalManager::SetCurrentBike(0);
  EXPECT_EQ(SavedLevels(), (UpgradeValues{2, 1, 2, 1, 1, 1})) << "the first bike's record is its own";
}

TEST(UpgradePanel, BoughtLevelsSurviveANewGameOnTheSameSave) {
  TempDir dir("redline-upgrades");
  DynoSceneOptions options = UpgradeGarage();
  options.saveFile = dir.File("save.db");
  {
    DynoScene garage(options);
    garage.Frame();
    for (Type type : {Type::Stamina, Type::Stamina, Type::Power}) {
      garage.AddRequest(UpgradeRequest(type));
      garage.Frame();
    }
  }
  DynoScene garage(options);
  garage.Frame();
  EXPECT_EQ(garage.upgrades().upgrades, (UpgradeValues{2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 3);
  EXPECT_EQ(garage.text("StaminaCostText").text,
            std::to_string(GlobalManager::GetUpgradeCost(Type::Stamina, 2)));
  EXPECT_EQ(garage.text("PowerCostText").text, std::to_string(GlobalManager::GetUpgradeCost(Type::Power, 1)));
}

}  // namespace
}  // namespace redline::testing
