// The throttle: a press off the UI starts a garage run in the same frame, a
// release ends every run, a press on the UI does nothing.
#include <gtest/gtest.h>

#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

TEST(Throttle, PressOnEmptyScreenStartsARunInTheSameFrame) {
  DynoSceneOptions options;
  options.settings.startMoneyEarnTimer = 0.75f;
  DynoScene dyno(options);
  dyno.Frame();
  dyno.Press();
  dyno.Frame();
  ASSERT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u);
  const auto& earning = dyno.world().Filter<Ecs::EarningMoneyState>().Get<Ecs::EarningMoneyState>(0);
  EXPECT_FALSE(earning.isRace);
  // Counted down once already by the income system of the same frame.
  EXPECT_FLOAT_EQ(earning.timer, 0.75f - DynoScene::kFrameSeconds);
  EXPECT_GT(dyno.stamina().value(), 0.0f) << "the dyno model drained in the same frame";
}

TEST(Throttle, PressOverTheUiStartsNothing) {
  DynoScene dyno;
  dyno.Frame();
  dyno.Press(/*overUi=*/true);
  dyno.Frame(5);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u);
  EXPECT_EQ(dyno.stamina().value(), 0.0f);
}

TEST(Throttle, ReleaseEndsEveryEarningStateWhoeverMadeIt) {
  DynoScene dyno;
  dyno.Press();
  dyno.Frame(3);
  dyno.AddRequest(Ecs::EarningMoneyState{.timer = 1.0f, .isRace = false});
  dyno.Frame();
  ASSERT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 2u);
  dyno.Release();
  dyno.Frame();
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u);
  // A release with nothing to end is harmless.
  dyno.Press();
  dyno.Frame();
  dyno.Release();
  dyno.Frame();
  dyno.Release();
  EXPECT_NO_THROW(dyno.Frame());
}

TEST(Throttle, APressWhileSpentIsCutAgainAtOnce) {
  DynoScene dyno;
  dyno.Frame();
  dyno.stamina().SetValue(0.999f);
  dyno.Press();
  dyno.Frame();
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u);
  EXPECT_EQ(dyno.stamina().value(), 1.0f);
}

}  // namespace
}  // namespace redline::testing
