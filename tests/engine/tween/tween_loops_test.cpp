/*
 * Checks how repeated tweens map total time to a value, and how often the step and complete
 * callbacks fire. A table of loop types samples a linear tween at chosen times, then overshoots
 * its end with one large step. Two further tests cover a yoyo that ends where it began and an
 * endless tween advanced by many small steps and then one big one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_test_support.h"

namespace redline::tween {
namespace {

using testing::Probe;

// Sample times count from the start of the tween and must ascend, because the test turns
// neighbouring times into update steps.
struct LoopCase {
  const char* name;
  LoopType type;
  // Values of a linear 0 -> 10 tween of 1 s, three loops, at these times.
  std::vector<std::pair<float, float>> samples;
  float final;
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFollowTheLoopType) {
  const LoopCase& c = GetParam();
  TweenManager manager;
  Probe probe;
  int steps = 0;
  int completes = 0;
  manager.To(probe.Get(), probe.Set(), 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(3, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  float now = 0.0f;
  for (const auto& [time, expected] : c.samples) {
    manager.Update(UpdateType::Normal, time - now);
    now = time;
    EXPECT_NEAR(probe.value, expected, 1e-4f) << c.name << " at " << time;
  }
  // The step runs well past the 3 s total. The third loop must still report its own step, giving
  // 3, and the time beyond the end must add no more.
  manager.Update(UpdateType::Normal, 5.0f);
  EXPECT_EQ(probe.value, c.final);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
}

// At 1.25 s the second loop is a quarter done: Restart gives 2.5 again, Yoyo runs backwards and
// gives 10 - 2.5 = 7.5, and Incremental adds the finished loop and gives 10 + 2.5 = 12.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, {{0.25f, 2.5f}, {1.25f, 2.5f}, {2.75f, 7.5f}}, 10.0f},
        LoopCase{"Yoyo", LoopType::Yoyo, {{0.25f, 2.5f}, {1.25f, 7.5f}, {2.75f, 7.5f}}, 10.0f},
        LoopCase{
            "Incremental", LoopType::Incremental, {{0.25f, 2.5f}, {1.25f, 12.5f}, {2.75f, 27.5f}}, 30.0f}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(TweenLoopTest, EvenYoyoLoopCountEndsBackAtTheStart) {
  TweenManager manager;
  Probe probe{2.0f};
  manager.To(probe.Get(), probe.Set(), 5.0f, 0.5f).SetLoops(2, LoopType::Yoyo);
  manager.Update(UpdateType::Normal, 3.0f);
  EXPECT_EQ(probe.value, 2.0f);
}

TEST(TweenLoopTest, EndlessLoopsKeepGoingAndOneBigStepCountsEveryLoop) {
  TweenManager manager;
  Probe probe;
  int steps = 0;
  bool completed = false;
  Tween tween = manager.To(probe.Get(), probe.Set(), 1.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete([&] { completed = true; });
  EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
  testing::Run(manager, 100.0f, 0.125f);  // exact in binary: no drift at loop ends
  // 100 s divided by 0.5 s per loop makes 200 loops, each spread over four updates.
  EXPECT_EQ(steps, 200);
  EXPECT_TRUE(tween.IsActive());
  manager.Update(UpdateType::Normal, 10.125f);  // 20 more loops and a quarter
  EXPECT_EQ(steps, 220);
  // After 220 loops, an even number, the yoyo runs forward again, and 0.125 s of 0.5 s is a
  // quarter of the way.
  EXPECT_NEAR(probe.value, 0.25f, 1e-3f);
  EXPECT_FALSE(completed);
  // With false, Elapsed reports the time inside the current loop and leaves out the finished ones.
  EXPECT_NEAR(tween.Elapsed(false), 0.125f, 1e-3f);
}

}  // namespace
}  // namespace redline::tween
