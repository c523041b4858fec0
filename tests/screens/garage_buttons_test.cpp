// The garage's buttons as a finger uses them, on the game scene: each press
// becomes the request its system expects, and the tuning screen opens with
// exactly the parts the wallet can pay pressable.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_find.h"
#include "game/world/global_manager.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

// The game scene with the driving systems only: nothing consumes the
// buttons' requests, so a test sees them as they were raised.
DynoSceneOptions WithRealButtons() {
  DynoSceneOptions options;
  options.realUi = true;
  options.returningPlayer = true;  // every button open, no tutorial
  return options;
}

class GarageButtons : public ::testing::Test {
 protected:
  GarageButtons() : dyno(WithRealButtons()) { dyno.Frame(); }

  Button& ButtonNamed(const std::string& name) { return *dyno.object(name).GetComponent<Button>(); }

  DynoScene dyno;
};

TEST_F(GarageButtons, AnUpgradeButtonAsksToBuyItsKindAndShakesItsLogo) {
  struct Case {
    const char* button;
    GlobalManager::UpgradeType type;
    const char* logo;
  };
  for (const Case& c : {Case{"UpgradeStaminaButton", GlobalManager::UpgradeType::Stamina, "StaminaLogo"},
                        Case{"UpgradePowerButton", GlobalManager::UpgradeType::Power, "PowerLogo"},
                        Case{"UpgradeIncomeButton", GlobalManager::UpgradeType::Income, "IncomeLogo"}}) {
    SCOPED_TRACE(c.button);
    dyno.Tap(c.button);
    auto& requests = dyno.world().Filter<Ecs::UpgradeEvent>();
    ASSERT_EQ(requests.Count(), 1u);
    EXPECT_EQ(requests.Get<Ecs::UpgradeEvent>(0).type, c.type);
    EXPECT_EQ(requests.Get<Ecs::UpgradeEvent>(0).state, 0);
    const auto shakes = dyno.FxRequests(GlobalManager::FXType::ButtonShake);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].transform.get(), &dyno.object(c.logo).transform());
    EXPECT_FLOAT_EQ(shakes[0].timer, 0.25f);
    for (auto entry : requests) dyno.world().DestroyEntity(entry);
    dyno.ClearFxRequests();
  }
}

TEST_F(GarageButtons, PagingButtonsAskForThePreviousAndTheNextBike) {
  dyno.Tap("NextBikeButton");
  dyno.Tap("PrevBikeButton");
  auto& requests = dyno.world().Filter<Ecs::ChangeBikeEvent>();
  ASSERT_EQ(requests.Count(), 2u);
  int plus = 0;
  for (auto entry : requests) plus += entry.Get<Ecs::ChangeBikeEvent>().isPlus;
  EXPECT_EQ(plus, 1);
}

// Button position p sells the part of PartType p + 1.
TEST_F(GarageButtons, EachPartButtonAsksForItsOwnPart) {
  dyno.Tap("TuningButton");
  for (int p = 0; p < 9; ++p) {
    const std::string name = "TunePart" + std::to_string(p + 1) + "Button";
    SCOPED_TRACE(name);
    ButtonNamed(name).interactable = true;  // whatever the wallet says: the test is about the request
    dyno.Tap(name);
    auto& requests = dyno.world().Filter<Ecs::TuningEvent>();
    ASSERT_EQ(requests.Count(), 1u);
    EXPECT_EQ(int(requests.Get<Ecs::TuningEvent>(0).type), p + 1);
    for (auto entry : requests) dyno.world().DestroyEntity(entry);
  }
}

TEST_F(GarageButtons, TheTuningScreenReplacesTheGarageControlsAndTheWayBackRestoresThem) {
  EXPECT_FALSE(dyno.object("TuningScreen").activeInHierarchy());
  dyno.Tap("TuningButton");
  EXPECT_TRUE(dyno.object("TuningScreen").activeInHierarchy());
  EXPECT_FALSE(dyno.object("MainScreen").activeInHierarchy());
  EXPECT_FALSE(dyno.object("UpgradesPanel").activeInHierarchy());
  EXPECT_TRUE(dyno.object("MoneyText").activeInHierarchy());  // the wallet stays

  dyno.Tap("TuningBackButton");
  EXPECT_FALSE(dyno.object("TuningScreen").activeInHierarchy());
  EXPECT_TRUE(dyno.object("MainScreen").activeInHierarchy());
  EXPECT_TRUE(dyno.object("UpgradesPanel").activeInHierarchy());
}

// Opening the screen makes exactly the parts the wallet can pay pressable,
// each at the price of its own part; a wallet equal to a price pays it.
TEST_F(GarageButtons, OpeningTuningMakesThePartsTheWalletCanPayPressable) {
  const int price = GlobalManager::GetTuningCost(4);  // Engine, on button position 3
  ASSERT_GT(price, GlobalManager::GetTuningCost(3));
  ASSERT_LT(price, GlobalManager::GetTuningCost(5));
  dyno.moneyManager().money = price;  // as if the wallet held exactly that
  dyno.Tap("TuningButton");
  for (int p = 0; p < 9; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(ButtonNamed("TunePart" + std::to_string(p + 1) + "Button").interactable, p + 1 <= 4);
  }
}

}  // namespace
}  // namespace redline::testing
