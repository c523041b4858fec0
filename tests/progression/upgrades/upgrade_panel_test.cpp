// The upgrade levels and the panel of the garage: what a fresh or saved bike
// shows, what each kind of request changes, and when the first-level event
// that the tutorial listens to fires.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/progression/upgrades/upgrade_garage.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

// Same order as kCostTexts and as the first three slots of upgradesCurrentCost: one index serves
// all three, so reorder them together.
constexpr std::array kVisible{Type::Stamina, Type::Power, Type::Income};
constexpr std::array<const char*, 3> kCostTexts{"StaminaCostText", "PowerCostText", "IncomeCostText"};
const std::array<std::string, 3> kKinds{"Stamina", "Power", "Income"};

// The badge colours, red, green, blue, alpha on the 0-1 scale.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Green is 120/255.
constexpr Color kOrange{1.0f, 0.47058824f, 0.0f, 1.0f};
// Green is 235/255 and blue 4/255.
constexpr Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// A bar's right padding in canvas units (the bar is 100 wide): level 0 hides it all.
constexpr float kEmptyBar = 100.0f;

// Checks word and colour together. Components are compared one by one with a float tolerance, so a
// failure names the channel that is off.
void ExpectBadge(DynoScene& garage, const char* word, Color color) {
  EXPECT_EQ(garage.text("RaceDifficultyText").text, word);
  const Color shown = garage.image("RaceDifficultyBadge").color;
  for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(shown[c], color[c]) << word << ", component " << c;
}

void ExpectBar(DynoScene& garage, const std::string& kind, float rightPadding) {
  const Vector4 padding = LevelBarPadding(garage, kind);
  EXPECT_EQ(padding.x, 0.0f);
  EXPECT_EQ(padding.y, 0.0f);
  EXPECT_FLOAT_EQ(padding.z, rightPadding) << kind;
  EXPECT_EQ(padding.w, 0.0f);
}

TEST(UpgradePanel, AFreshBikeStartsAtLevelZeroWithTheFirstPricesAndEarnsOneATick) {
  DynoScene garage(UpgradeGarage());
  garage.Frame();
  for (std::size_t i = 0; i < kVisible.size(); ++i) {
    SCOPED_TRACE(kCostTexts[i]);
    const int price = GlobalManager::GetUpgradeCost(kVisible[i], 0);
    EXPECT_EQ(garage.upgrades().upgradesCurrentCost[i], price);
    EXPECT_EQ(garage.text(kCostTexts[i]).text, std::to_string(price));
  }
  // Slots 3 to 5 belong to the silent kinds, which have no price.
  for (std::size_t silent = 3; silent < 6; ++silent)
    EXPECT_EQ(garage.upgrades().upgradesCurrentCost[silent], 0);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 0);
  EXPECT_EQ(garage.player().moneyEarning, 1);
  // The empty default makes a missing record fail the comparison instead of passing as a fresh
  // one.
  EXPECT_EQ(garage.store().GetString("Bike_0", ""), BikeInfo{}.ToJson()) << "the fresh record is stored";
}

TEST(UpgradePanel, BuyingIncomeRaisesTheIncomePerTickButNotTheRaceReadiness) {
  // Levels are listed as Stamina, Power, Income, then SilentStamina, SilentPower, SilentIncome.
  // Readiness here is 2 + 3 = 5, and 11 - 5 leaves 6 missing.
  DynoScene garage(UpgradeGarage([] { SaveLevels({2, 3, 0, 0, 0, 0}); }));
  garage.Frame();
  ASSERT_EQ(garage.upgrades().totalUpgradesCount, 5);
  ExpectBadge(garage, "HARD", kOrange);  // 6 missing
  // Taken before the purchase, because the price slot moves on to the next level's cost once the
  // level rises.
  const int price = GlobalManager::GetUpgradeCost(Type::Income, 0);
  const int money = garage.moneyManager().money;

  garage.AddRequest(UpgradeRequest(Type::Income));
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Income), 1);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 5);
  ExpectBadge(garage, "HARD", kOrange);
  EXPECT_EQ(LevelLabel(garage, "Income"), "LEVEL 1");
  EXPECT_EQ(garage.player().moneyEarning, 2) << "(income level 1 + 1) x (bike 0 + 1)";
  // One frame is enough here: the charge reaches the wallet in the frame of the purchase, unlike
  // that of a tuning part.
  EXPECT_EQ(garage.moneyManager().money, money - price);
  EXPECT_EQ(garage.text("IncomeCostText").text,
            std::to_string(GlobalManager::GetUpgradeCost(Type::Income, 1)));
  EXPECT_EQ(SavedLevels(), (UpgradeValues{2, 3, 1, 0, 0, 0}));
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

// State 2 marks a request as granted, so it skips the payment that state 0 has to make; the level,
// price and save steps still run.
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
  // An unchanged balance alone could hide a charge still waiting for a later frame, so the events
  // are counted too.
  EXPECT_EQ(garage.Count<Ecs::AddMoneyEvent>(), 0u);
  EXPECT_EQ(garage.Count<Ecs::UpgradeEvent>(), 0u);
}

TEST(UpgradePanel, ASilentRequestMovesTheDifficultyWordButNoLabelBarOrPrice) {
  // An empty wallet: the silent kinds cost nothing and always pass.
  DynoScene garage(UpgradeGarage([] {
    // Both values are written to the save before the first frame, so the scene starts from them.
    GlobalManager::SetMoney(0);
    SaveLevels({4, 0, 0, 0, 0, 0});
  }));
  garage.Frame();
  ExpectBadge(garage, "IMPOSSIBLE", kRed);  // 7 missing
  // Copies of the prices and, below, of the label texts, so that the later comparison is with the
  // state before the request.
  const auto prices = garage.upgrades().upgradesCurrentCost;
  std::vector<std::string> costTexts;
  for (const char* name : kCostTexts) costTexts.push_back(garage.text(name).text);

  garage.AddRequest(UpgradeRequest(Type::SilentPower));
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::SilentPower), 1);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 5);
  ExpectBadge(garage, "HARD", kOrange);
  EXPECT_EQ(LevelLabel(garage, "Stamina"), "LEVEL 4");
  // Four of the five segments show, which leaves 21 of the bar's 100 units hidden.
  ExpectBar(garage, "Stamina", 21.0f);
  for (const char* kind : {"Power", "Income"}) {
    EXPECT_EQ(LevelLabel(garage, kind), "LEVEL 0");
    ExpectBar(garage, kind, kEmptyBar);
  }
  EXPECT_EQ(garage.upgrades().upgradesCurrentCost, prices);
  for (std::size_t i = 0; i < kCostTexts.size(); ++i)
    EXPECT_EQ(garage.text(kCostTexts[i]).text, costTexts[i]);
  EXPECT_EQ(garage.moneyManager().money, 0);
  EXPECT_EQ(SavedLevels(), (UpgradeValues{4, 0, 0, 0, 1, 0}));
  // SilentPower adds to the readiness but not to the income, which stays at (0 + 1) x 1.
  EXPECT_EQ(garage.player().moneyEarning, 1);

  // The opposite case: SilentIncome raises the earnings and leaves the readiness at 5.
  garage.AddRequest(UpgradeRequest(Type::SilentIncome));
  garage.Frame();
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 5) << "income never counts";
  EXPECT_EQ(garage.player().moneyEarning, 11) << "(0 + the bike's tuning bonus 10 + 1) x 1";
  EXPECT_EQ(garage.moneyManager().money, 0);
}

// The bar repeats every six levels and shows level % 6 segments: 5 and 11 fill it, 6 and 12 leave
// it empty, and 1 shows a single segment.
TEST(UpgradePanel, TheLevelBarShowsFiveSegmentsAndStartsOverAfterAFullOne) {
  struct Case {
    int level;
    float rightPadding;
  };
  for (const Case c :
       {Case{1, 80.3f}, Case{5, 0.0f}, Case{6, kEmptyBar}, Case{11, 0.0f}, Case{12, kEmptyBar}}) {
    SCOPED_TRACE(c.level);
    // A new scene for each case, since the levels come from the save. The lambda may hold c by
    // reference because the scene ends within the same loop pass.
    DynoScene garage(UpgradeGarage([&c] { SaveLevels({0, c.level, 0, 0, 0, 0}); }));
    garage.Frame();
    EXPECT_EQ(LevelLabel(garage, "Power"), "LEVEL " + std::to_string(c.level));
    ExpectBar(garage, "Power", c.rightPadding);
  }
  // Bought across a full bar: level 5 to 6 empties it again.
  DynoScene garage(UpgradeGarage([] { SaveLevels({5, 0, 0, 0, 0, 0}); }));
  garage.Frame();
  garage.AddRequest(UpgradeRequest(Type::Stamina));
  garage.Frame();
  EXPECT_EQ(LevelLabel(garage, "Stamina"), "LEVEL 6");
  ExpectBar(garage, "Stamina", kEmptyBar);
}

// The cases sit on both sides of each change of word. Missing upgrades are 11 - readiness: 7 is
// IMPOSSIBLE, 6 down to 1 HARD, 0 down to -2 CHALLENGING, and -3 EASY.
TEST(UpgradePanel, TheDifficultyWordFollowsTheUpgradesStillMissingForTheRace) {
  struct Case {
    int readiness;  // the first race needs 11
    const char* word;
    Color color;
  };
  for (const Case c :
       {Case{4, "IMPOSSIBLE", kRed}, Case{5, "HARD", kOrange}, Case{10, "HARD", kOrange},
        Case{11, "CHALLENGING", kYellow}, Case{13, "CHALLENGING", kYellow}, Case{14, "EASY", kGreen}}) {
    SCOPED_TRACE(c.readiness);
    // Split over a bought and a fitted kind: both count.
    DynoScene garage(UpgradeGarage([&c] { SaveLevels({c.readiness - 2, 0, 0, 2, 0, 0}); }));
    garage.Frame();
    // The expected words hold only for a demand of 11, so a changed setting stops the test here
    // rather than as a puzzling wrong word.
    ASSERT_EQ(GlobalManager::GetNeededUpgrades(), 11);
    EXPECT_EQ(garage.upgrades().totalUpgradesCount, c.readiness);
    ExpectBadge(garage, c.word, c.color);
  }
}

// The sum of the counted levels must saturate as well: the largest int plus 3 would overflow,
// which is undefined for signed integers.
TEST(UpgradePanel, ALevelAtTheIntLimitStaysThereInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  DynoScene garage(UpgradeGarage([] { SaveLevels({kMax, 3, 0, 0, 0, 0}); }));
  garage.Frame();
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, kMax);
  EXPECT_EQ(garage.upgrades().upgradesCurrentCost[0], kMax) << "out of reach, never negative";

  // Sent as granted, so that the wallet cannot be what stops the level from rising.
  garage.AddRequest(UpgradeRequest(Type::Stamina, 2));
  garage.Frame();
  EXPECT_EQ(Level(garage, Type::Stamina), kMax);
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, kMax);
  // 2147483647 is shortened to billions with one decimal.
  EXPECT_EQ(LevelLabel(garage, "Stamina"), "LEVEL 2.1B");
  ExpectBadge(garage, "EASY", kGreen);
  EXPECT_EQ(SavedLevels(), (UpgradeValues{kMax, 3, 0, 0, 0, 0}));
}

TEST(UpgradePanel, TheFirstLevelOfEachVisibleUpgradeOnEachBikeIsAnnouncedOnce) {
  DynoScene garage(UpgradeGarage());
  std::vector<Type> bought;
  // Subscribed before the first frame, so an announcement made while the bike loads would be
  // recorded and fail the test.
  GlobalManager::OnUpgradeBought += [&bought](Type type) { bought.push_back(type); };
  garage.Frame();

  // Eight requests, one per frame, but three announcements: the second Stamina and second Income
  // are not first levels, and the three silent kinds are not announced.
  for (Type type : {Type::Stamina, Type::Stamina, Type::Power, Type::SilentStamina, Type::SilentPower,
                    Type::SilentIncome, Type::Income, Type::Income}) {
    garage.AddRequest(UpgradeRequest(type));
    garage.Frame();
  }
  EXPECT_EQ(bought, (std::vector{Type::Stamina, Type::Power, Type::Income}));

  // The next bike, as bike selection switches to it: saved, then a reload signal.
  garage.store().SetInt("LEVEL", 1);
  // Records are read and written for the current bike, so the switch must come before the reload
  // signal that makes the scene load the new one.
  GlobalManager::SetCurrentBike(1);
  const EcsEntity reload = garage.AddRequest(Ecs::InitEvent{});
  garage.Frame();
  EXPECT_TRUE(garage.world().IsAlive(reload)) << "the bike system removes the signal, not this one";
  // Removed by hand because no system in this scene does it; otherwise the signal would still be
  // there in the frame of the next purchase.
  garage.world().DestroyEntity(reload);
  EXPECT_EQ(garage.upgrades().upgrades, UpgradeValues{}) << "the other bike's record";
  EXPECT_EQ(garage.upgrades().upgradesCurrentCost[0], GlobalManager::GetUpgradeCost(Type::Stamina, 0));
  EXPECT_EQ(garage.player().moneyEarning, 2) << "(0 + 1) x (bike 1 + 1)";

  garage.AddRequest(UpgradeRequest(Type::Stamina));
  garage.Frame();
  // Stamina appears a second time because the first level counts per bike, not per save.
  EXPECT_EQ(bought, (std::vector{Type::Stamina, Type::Power, Type::Income, Type::Stamina}));
  EXPECT_EQ(SavedLevels(), (UpgradeValues{1, 0, 0, 0, 0, 0}));
  // SavedLevels reads the current bike, so bike 0 has to be selected again to see its record. The
  // levels add up to the eight requests made above.
  GlobalManager::SetCurrentBike(0);
  EXPECT_EQ(SavedLevels(), (UpgradeValues{2, 1, 2, 1, 1, 1})) << "the first bike's record is its own";
}

// The first scene lives in its own block and is destroyed before the second one opens the same
// save file; what the second shows can come only from that file.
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
  // 2 Stamina + 1 Power.
  EXPECT_EQ(garage.upgrades().totalUpgradesCount, 3);
  EXPECT_EQ(LevelLabel(garage, "Stamina"), "LEVEL 2");
  // Two segments leave 60.8 units hidden, one segment 80.3.
  ExpectBar(garage, "Stamina", 60.8f);
  EXPECT_EQ(LevelLabel(garage, "Power"), "LEVEL 1");
  ExpectBar(garage, "Power", 80.3f);
  EXPECT_EQ(LevelLabel(garage, "Income"), "LEVEL 0");
  // The label shows the price of the next purchase, so a bike at level 2 shows the cost looked up
  // with 2.
  EXPECT_EQ(garage.text("StaminaCostText").text,
            std::to_string(GlobalManager::GetUpgradeCost(Type::Stamina, 2)));
  EXPECT_EQ(garage.text("PowerCostText").text, std::to_string(GlobalManager::GetUpgradeCost(Type::Power, 1)));
}

}  // namespace
}  // namespace redline::testing
