// The driving systems together with the effect system: what the player sees
// of income, prizes and gear changes.
#include <gtest/gtest.h>

#include <climits>

#include "game/fx/fx_system.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

DynoSceneOptions WithEffects() {
  DynoSceneOptions options;
  options.makeSystems = [] {
    auto systems = DrivingSystems();
    systems.push_back({GameSystemId::FXSystem, std::make_unique<FXSystem>()});
    return systems;
  };
  return options;
}

TEST(WalletEffects, APrizeShowsItsAmountWithADollarSign) {
  DynoScene dyno(WithEffects());
  dyno.Frame();
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1500, .pos = {0.0f, 1.0f, 0.0f}});
  dyno.Frame();
  EXPECT_EQ(dyno.FloatingMoneyTexts(), std::vector<std::string>{"$1500"});
  EXPECT_EQ(dyno.Count<Ecs::FXEvent>(), 0u) << "carried out in the same frame";
}

TEST(WalletEffects, IncomeTicksUnderTheIncomeBoostShowTheDoubledAmount) {
  DynoSceneOptions options = WithEffects();
  options.moneyEarning = 30;  // the game scene does not set the income per tick yet
  DynoScene dyno(options);
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  dyno.Press();
  dyno.Frame(31);
  EXPECT_EQ(dyno.FloatingMoneyTexts(), std::vector<std::string>{"$60"});
}

TEST(WalletEffects, CoinsOnePerTwentyReceived) {
  struct Case {
    int count;
    std::size_t coins;
  };
  for (const Case c : {Case{19, 0}, Case{20, 1}, Case{45, 2}}) {
    DynoScene dyno(WithEffects());
    dyno.Frame();
    dyno.AddRequest(Ecs::FXEvent{
        .transform = {}, .pos = {}, .timer = 0.0f, .count = c.count, .type = GlobalManager::FXType::Coins});
    dyno.Frame();
    EXPECT_EQ(dyno.object("CoinLayer").children().size(), c.coins) << c.count;
  }
}

// A prize of millions builds one capped burst of coins while the wallet
// takes the whole amount, on the shipped game's win screen.
TEST(WalletEffects, AHugePrizeBuildsOneCappedBurstAndPaysTheWholeAmount) {
  for (const int prize : {20000000, INT_MAX}) {
    SCOPED_TRACE(prize);
    DynoSceneOptions options = ReturningPlayer(0);
    options.settings.moneyForWin = prize;
    DynoScene dyno(options);
    dyno.Frame();
    GlobalManager::WinLose(true);  // the race's end
    dyno.Frame(2 * 60);            // the result screen's buttons show
    dyno.Tap("WinClaimButton");
    dyno.Frame();
    EXPECT_EQ(dyno.moneyManager().money, prize);
    EXPECT_EQ(dyno.object("CoinLayer").children().size(), std::size_t(FXSystem::kMaxCoinsPerBurst));
  }
}

TEST(WalletEffects, AGearChangeLightsTheExhaustAtEveryFirePoint) {
  DynoSceneOptions options = WithEffects();
  options.upgrades[int(GlobalManager::UpgradeType::Stamina)] = 20;
  options.upgrades[int(GlobalManager::UpgradeType::Power)] = 20;
  options.saved = [] {
    PreferenceStore::Instance().SetInt("LEVEL", 2);  // bike 2 is unlocked from level 2 on
    GlobalManager::SetCurrentBike(2);
  };
  // The chopper: two exhaust tips.
  DynoScene dyno(options);
  dyno.stamina().SetValue(0.45f);
  dyno.Press();
  dyno.Frame();
  ASSERT_EQ(dyno.player().fireOffsets.size(), 2u);
  EXPECT_EQ(dyno.RootsNamed("FireTemplate"), 2);
}

}  // namespace
}  // namespace redline::testing
