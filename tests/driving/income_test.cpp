// Income ticks while the bike is revved in the garage.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

using FXType = GlobalManager::FXType;

// The game scene does not set the income per tick yet (the upgrade system
// that sets it lands later): with its 0 no tick would show in the wallet.
constexpr int kIncomePerTick = 10;

DynoSceneOptions Earning(int perTick = kIncomePerTick) {
  DynoSceneOptions options;
  options.moneyEarning = perTick;
  return options;
}

// Frames (counted from the press frame, which is 0) in which an income tick
// reached the wallet, over `frames` frames of holding.
std::vector<int> TickFrames(DynoScene& dyno, int frames) {
  std::vector<int> ticks;
  dyno.Press();
  int before = dyno.moneyManager().money;
  for (int frame = 0; frame < frames; ++frame) {
    dyno.Frame();
    if (dyno.moneyManager().money != before) ticks.push_back(frame);
    before = dyno.moneyManager().money;
  }
  return ticks;
}

TEST(Income, FirstTickAfterTheStartDelayThenOneEveryInterval) {
  DynoScene dyno(Earning(7));
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostUnlimitedStaminaState{.timer = 30.0f});  // a long run
  const int start = dyno.moneyManager().money;
  const std::vector<int> ticks = TickFrames(dyno, 300);

  ASSERT_GE(ticks.size(), 10u);
  // 0.5 s after the press: the frame that brings the timer to 0 only counts.
  EXPECT_EQ(ticks[0], 30);
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    // 0.1 s and the paying frame; counting 1/60 s down from 0.1f leaves a
    // float sliver, so the sixth subtraction does not quite reach 0.
    EXPECT_EQ(ticks[i] - ticks[i - 1], 8) << "tick " << i;
  }
  EXPECT_EQ(dyno.moneyManager().money, start + 7 * int(ticks.size()));
  EXPECT_EQ(dyno.text("MoneyText").text, std::to_string(dyno.moneyManager().money));
}

TEST(Income, EveryTickRaisesAFloatingAmountAtTheBike) {
  DynoScene dyno(Earning(12));
  // An offset of our own instead of the scene's, so the sum below shows it.
  dyno.playerProvider().wheelOffset = {0.0f, 1.5f, 0.25f};
  dyno.Press();
  dyno.Frame(31);
  const auto amounts = dyno.FxRequests(FXType::AddMoney);
  ASSERT_EQ(amounts.size(), 1u);
  EXPECT_EQ(amounts[0].count, 12);
  EXPECT_EQ(amounts[0].timer, 2.0f);
  EXPECT_EQ(amounts[0].pos, dyno.bikeModel().position() + Vector3(0.0f, 1.5f, 0.25f));
}

TEST(Income, PaysTheIncomeOfTheMomentOfTheTick) {
  DynoScene dyno;
  dyno.Frame();
  dyno.player().moneyEarning = 55;
  const int start = dyno.moneyManager().money;
  dyno.Press();
  dyno.Frame(31);
  EXPECT_EQ(dyno.moneyManager().money, start + 55);
}

TEST(Income, NoneWhenReleasedBeforeTheFirstTick) {
  DynoScene dyno(Earning());
  dyno.Frame();
  const int start = dyno.moneyManager().money;
  dyno.Press();
  dyno.Frame(29);
  dyno.Release();
  dyno.Frame(60);
  EXPECT_EQ(dyno.moneyManager().money, start);
  EXPECT_TRUE(dyno.FxRequests(FXType::AddMoney).empty());
  // The next run starts from the full delay again.
  const std::vector<int> ticks = TickFrames(dyno, 31);
  EXPECT_EQ(ticks, std::vector<int>{30});
}

TEST(Income, NoneFromARacesEarningState) {
  DynoScene dyno(Earning());
  dyno.Frame();
  const int start = dyno.moneyManager().money;
  dyno.AddRaceEvent(GlobalManager::RaceState::Driving);
  dyno.AddRequest(Ecs::EarningMoneyState{.timer = 0.0f, .isRace = true});
  dyno.Frame(120);
  EXPECT_EQ(dyno.moneyManager().money, start);
  EXPECT_EQ(dyno.Count<Ecs::AddMoneyEvent>(), 0u);
}

}  // namespace
}  // namespace redline::testing
