// Timed boosts: each lasts 30 s from the frame after its creation and is
// removed by the first frame that finds its time spent.
#include <gtest/gtest.h>

#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

// Frames until the boost entity is gone, each frame checking that the income
// boost still doubles (it does in the frame that removes it, because the
// wallet is served earlier in the schedule).
int FramesUntilIncomeBoostEnds(DynoScene& dyno) {
  int frames = 0;
  while (dyno.Count<Ecs::BoostIncomeState>() > 0 && frames < 4000) {
    const int before = dyno.moneyManager().money;
    dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1, .pos = {}});
    dyno.Frame();
    ++frames;
    EXPECT_EQ(dyno.moneyManager().money - before, 2) << "frame " << frames;
  }
  return frames;
}

TEST(Boosts, IncomeBoostLastsThirtySecondsThenEnds) {
  DynoScene dyno;
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  // 1800 frames make 30 s; counting 1/60 s down from 30.0f leaves a float
  // sliver, so one more frame spends it and the one after removes the boost.
  EXPECT_EQ(FramesUntilIncomeBoostEnds(dyno), 1802);
  const int before = dyno.moneyManager().money;
  dyno.AddRequest(Ecs::AddMoneyEvent{.count = 1, .pos = {}});
  dyno.Frame();
  EXPECT_EQ(dyno.moneyManager().money - before, 1) << "plain income again";
}

TEST(Boosts, AnotherActivationOverlapsRatherThanAdds) {
  DynoScene dyno;
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  dyno.Frame(20 * 60);
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 30.0f});
  dyno.Frame(10 * 60 + 2);
  EXPECT_EQ(dyno.Count<Ecs::BoostIncomeState>(), 1u) << "the first one has run out";
  EXPECT_EQ(FramesUntilIncomeBoostEnds(dyno), 20 * 60) << "the second runs its own 30 s";
}

TEST(Boosts, BothKindsCountDownTogetherAndKeepCountingDuringARace) {
  DynoScene dyno;
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostUnlimitedStaminaState{.timer = 1.0f});
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 0.5f});
  dyno.AddRaceEvent(GlobalManager::RaceState::Driving);
  dyno.Frame(31);
  EXPECT_EQ(dyno.Count<Ecs::BoostIncomeState>(), 0u);
  EXPECT_EQ(dyno.Count<Ecs::BoostUnlimitedStaminaState>(), 1u);
  dyno.Frame(32);
  EXPECT_EQ(dyno.Count<Ecs::BoostUnlimitedStaminaState>(), 0u);
}

}  // namespace
}  // namespace redline::testing
