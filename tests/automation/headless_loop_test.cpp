// The headless loop: exactly the frames asked for, paced once per frame, and
// ended by a stop request between frames.
#include "app/headless_loop.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace redline::app {
namespace {

class HeadlessLoopTest : public ::testing::Test {
 protected:
  HeadlessLoopTest() {
    engine_.LoadScene("Empty", [](Scene&) {});
  }
  Engine engine_{EngineConfig{true, 1}};
};

TEST_F(HeadlessLoopTest, RunsExactlyTheFrameLimitWithFixedSteps) {
  int paced = 0;
  HeadlessLoopHooks hooks;
  hooks.stopRequested = [] { return false; };
  hooks.pace = [&paced] { ++paced; };
  EXPECT_EQ(RunHeadlessLoop(engine_, 90, hooks), 90);
  EXPECT_EQ(engine_.time().frameCount, 90);
  EXPECT_EQ(paced, 90);
  EXPECT_FLOAT_EQ(engine_.time().deltaTime, 1.0f / 60.0f);
  EXPECT_NEAR(engine_.clock(), 1.5, 1e-6);  // float frames summed in double
}

TEST_F(HeadlessLoopTest, ZeroFramesRunsNothing) {
  EXPECT_EQ(RunHeadlessLoop(engine_, 0, {}), 0);
  EXPECT_EQ(engine_.time().frameCount, 0);
}

TEST_F(HeadlessLoopTest, WithoutALimitRunsUntilAStopIsRequested) {
  long asked = 0;
  HeadlessLoopHooks hooks;
  hooks.stopRequested = [&asked] { return ++asked > 7; };
  EXPECT_EQ(RunHeadlessLoop(engine_, std::nullopt, hooks), 7);
  EXPECT_EQ(engine_.time().frameCount, 7);
}

TEST_F(HeadlessLoopTest, AStopRequestAlsoCutsAFrameLimitShort) {
  HeadlessLoopHooks hooks;
  hooks.stopRequested = [this] { return engine_.time().frameCount >= 3; };
  EXPECT_EQ(RunHeadlessLoop(engine_, 100, hooks), 3);
}

}  // namespace
}  // namespace redline::app
