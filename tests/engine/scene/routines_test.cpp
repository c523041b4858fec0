/*
 * Drives a RoutineRunner by hand with a plain clock and checks when coroutines and delayed calls
 * run, and when they are dropped. One frame is a Step, which handles timed and next-frame waits
 * and delayed calls, followed by EndOfFrame for the end-of-frame waits. Everything started is tied
 * to an owner, here a shared int whose value does not matter, and is discarded once that owner is
 * gone.
 */
#include "engine/core/routines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace redline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The suspended coroutine holds `log` by reference, so the vector must still exist whenever the
// routine is resumed.
Routine WaitTwice(std::vector<std::string>& log, float seconds) {
  log.push_back("begin");
  co_await WaitForSeconds{seconds};
  log.push_back("after wait");
  co_await WaitForEndOfFrame{};
  log.push_back("end of frame");
  co_await WaitForNextFrame{};
  log.push_back("next frame");
}

// Drives the runner the way the frame loop does; returns the frame number at
// which `log` first reached `size` entries, or -1.
int RunFrames(RoutineRunner& runner, double& now, int frames, const std::vector<std::string>& log,
              std::size_t size) {
  for (int f = 1; f <= frames; ++f) {
    // The clock moves before the step, so the first frame runs at 1/60 s and not at zero.
    now += kFrame;
    runner.Step(now);
    runner.EndOfFrame(now);
    if (log.size() >= size) return f;
  }
  return -1;
}

TEST(Routines, ResumeAfterGameTimeAndAtEndOfFrame) {
  RoutineRunner runner;
  auto owner = std::make_shared<int>(0);
  std::vector<std::string> log;
  double now = 0.0;
  runner.Start(owner, WaitTwice(log, 0.5f), now);
  EXPECT_EQ(log, std::vector<std::string>{"begin"});  // runs to its first wait at once

  // 0.5 s at 60 frames a second: due on frame 30, in that frame's step.
  EXPECT_EQ(RunFrames(runner, now, 29, log, 2), -1);
  now += kFrame;
  runner.Step(now);
  EXPECT_EQ(log.back(), "after wait");
  // The end-of-frame wait began during this frame's Step and is still met by the same frame's
  // EndOfFrame.
  runner.EndOfFrame(now);
  EXPECT_EQ(log.back(), "end of frame");
  now += kFrame;
  runner.Step(now);
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(runner.Count(), 0u);
}

TEST(Routines, DieWithTheirOwner) {
  RoutineRunner runner;
  auto owner = std::make_shared<int>(0);
  std::vector<std::string> log;
  double now = 0.0;
  runner.Start(owner, WaitTwice(log, 0.1f), now);
  int calls = 0;
  runner.Invoke(
      owner, [&] { ++calls; }, now, 0.1f);
  owner.reset();
  // 20 frames are about 0.33 s, well past both 0.1 s delays. "begin" is already logged, so a
  // second entry would mean the routine had resumed.
  EXPECT_EQ(RunFrames(runner, now, 20, log, 2), -1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(runner.Count(), 0u);
}

TEST(Routines, DelayedCallsRunOnceOrRepeatAndCanBeCancelled) {
  RoutineRunner runner;
  auto owner = std::make_shared<int>(0);
  double now = 0.0;
  int once = 0, repeated = 0;
  runner.Invoke(
      owner, [&] { ++once; }, now, 0.0f);
  // The first 0.25 is the delay and the second the interval: calls at 0.25, 0.5, 0.75 and 1.0 s
  // make four in the first second.
  runner.Invoke(
      owner, [&] { ++repeated; }, now, 0.25f, 0.25f);
  EXPECT_TRUE(runner.IsInvoking(owner.get()));
  // This log stays empty and never reaches 1000 entries, so RunFrames goes through all its frames.
  std::vector<std::string> unused;
  RunFrames(runner, now, 60, unused, 1000);  // one second
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 4);
  runner.CancelInvoke(owner.get());
  RunFrames(runner, now, 60, unused, 1000);
  EXPECT_EQ(repeated, 4);
  EXPECT_FALSE(runner.IsInvoking(owner.get()));
}

TEST(Routines, DelayedCallMayScheduleAnotherSafely) {
  RoutineRunner runner;
  auto owner = std::make_shared<int>(0);
  double now = 0.0;
  std::vector<int> order;
  runner.Invoke(
      owner,
      [&] {
        order.push_back(1);
        runner.Invoke(
            owner, [&] { order.push_back(2); }, now, 0.0f);
      },
      now, 0.0f);
  runner.Step(now);
  EXPECT_EQ(order, std::vector<int>{1});  // added during a step: waits for the next
  runner.Step(now + kFrame);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

Routine Throws() {
  co_await WaitForNextFrame{};
  throw std::runtime_error("bad");
}

TEST(Routines, AnErrorEndsOnlyThatRoutine) {
  RoutineRunner runner;
  auto owner = std::make_shared<int>(0);
  runner.Start(owner, Throws(), 0.0);
  // Resumes the routine into its throw. The exception must stay inside Step, or it would fail the
  // test here.
  runner.Step(kFrame);
  runner.Step(2 * kFrame);
  EXPECT_EQ(runner.Count(), 0u);
}

// Sets its flag when destroyed: a local of a routine, gone with its frame.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

Routine WaitsForever(bool& destroyed) {
  Sentinel sentinel{&destroyed};
  // The loop never ends, so the sentinel can be destroyed only when the suspended coroutine itself
  // is.
  for (;;) co_await WaitForEndOfFrame{};
}

TEST(Routines, ARoutineStillWaitingWhenTheRunnerEndsIsFreed) {
  bool destroyed = false;
  auto owner = std::make_shared<int>(0);
  {
    // The runner ends before the owner does, so it is the runner's destructor, not a lost owner,
    // that frees the routine.
    RoutineRunner runner;
    runner.Start(owner, WaitsForever(destroyed), 0.0);
    runner.EndOfFrame(kFrame);
    ASSERT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace redline
