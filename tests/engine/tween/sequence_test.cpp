/*
 * Drives sequences through a TweenManager with hand-chosen time steps and checks where each child
 * tween stands. Tests build tweens on probes, which hold a value and count writes to it, and place
 * them on a timeline; callbacks leave notes in a journal whose order is compared. Mostly linear
 * easing makes each expected value a simple fraction of elapsed time. Besides placement, the tests
 * cover loops, nesting, refused calls and handles that outlive their tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_test_support.h"

namespace redline::tween {
namespace {

using testing::Journal;
using testing::Probe;

class SequenceTest : public ::testing::Test {
 protected:
  // Builds a tween from the probe's current value to `end`. The manager drives it as a top-level
  // tween until a sequence takes it over.
  Tween Linear(Probe& probe, float end, float duration) {
    return manager_.To(probe.Get(), probe.Set(), end, duration).SetEase(Ease::Linear);
  }
  // Turns an absolute test time into the step Update expects: going to 0.25 and then 0.75 sends
  // steps of 0.25 and 0.5. Times must not decrease within a test, and direct calls to Update are
  // not counted in `now_`.
  void AdvanceTo(float time) {
    manager_.Update(UpdateType::Normal, time - now_);
    now_ = time;
  }

  TweenManager manager_;
  float now_ = 0.0f;
};

// a: appended 0..1, b: appended 1..3, c: joined with b (1..2),
// d: inserted at 0.5 (0.5..1.5), e: appended after an interval (3.5..4.5).
TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnTheTimeline) {
  Probe a, b, c, d, e;
  Sequence sequence = manager_.Sequence();
  sequence.Append(Linear(a, 1.0f, 1.0f))
      .Append(Linear(b, 1.0f, 2.0f))
      .Join(Linear(c, 1.0f, 1.0f))
      .Insert(0.5f, Linear(d, 1.0f, 1.0f))
      .AppendInterval(0.5f)
      .Append(Linear(e, 1.0f, 1.0f));
  // b ends at 3, the interval reaches 3.5 and e adds 1. Neither c nor d moves the end, since both
  // finish before b does.
  EXPECT_FLOAT_EQ(sequence.Duration(), 4.5f);

  struct Sample {
    float time;
    float a, b, c, d, e;
  };
  // At 1.25, b is 0.25 into its 2 seconds (0.125), c is 0.25 into 1 second, and d, begun at 0.5,
  // is at 0.75. Only the last sample falls within e's span, so e is written once.
  const Sample samples[] = {
      {0.25f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f},    {0.75f, 0.75f, 0.0f, 0.0f, 0.25f, 0.0f},
      {1.25f, 1.0f, 0.125f, 0.25f, 0.75f, 0.0f}, {2.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.0f},
      {3.25f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},     {4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f},
  };
  for (const Sample& s : samples) {
    AdvanceTo(s.time);
    SCOPED_TRACE(s.time);
    EXPECT_NEAR(a.value, s.a, 1e-5f);
    EXPECT_NEAR(b.value, s.b, 1e-5f);
    EXPECT_NEAR(c.value, s.c, 1e-5f);
    EXPECT_NEAR(d.value, s.d, 1e-5f);
    EXPECT_NEAR(e.value, s.e, 1e-5f);
  }
  // Tweens not reached yet have not touched their values.
  EXPECT_EQ(e.writes, 1);
}

TEST_F(SequenceTest, PrependIntervalAndChildDelayShiftTheTimeline) {
  Probe a, b;
  Sequence sequence = manager_.Sequence();
  // The prepended second moves a to 1..2. The delay holds b back until 2.5, so it runs 2.5..3.5
  // and is still untouched at 2.25.
  sequence.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 1.0f, 1.0f).SetDelay(0.5f)).PrependInterval(1.0f);
  EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
  AdvanceTo(0.9f);
  EXPECT_EQ(a.writes, 0);
  AdvanceTo(1.5f);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  AdvanceTo(2.25f);
  EXPECT_EQ(b.writes, 0);
  AdvanceTo(3.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, ALaterTweenStartsFromWhereTheEarlierOneLeftTheValue) {
  Probe scale{1.0f};
  // The second tween must read its start value when it begins, not when it is built. At 1.05 it is
  // halfway from 1.35 to 1.0, which is 1.175; a start read at build time would give 1.0.
  manager_.Sequence().Append(Linear(scale, 1.35f, 0.7f)).Append(Linear(scale, 1.0f, 0.7f));
  AdvanceTo(1.05f);
  EXPECT_NEAR(scale.value, 1.175f, 1e-4f);
}

TEST_F(SequenceTest, OneLargeStepFiresEveryCallbackInOrderAndLandsEveryEndValue) {
  Probe a{0.1f}, b, c;
  Journal journal;
  Sequence sequence = manager_.Sequence();
  sequence.Append(Linear(a, 0.3f, 0.1f).OnComplete(journal.Note("a done")))
      .AppendCallback(journal.Note("after a"))
      .Append(Linear(b, 0.7f, 0.1f).SetEase(Ease::OutBack).OnComplete(journal.Note("b done")))
      .AppendCallback(journal.Note("after b"))
      .Append(Linear(c, 0.9f, 0.1f).OnComplete(journal.Note("c done")))
      .InsertCallback(0.05f, journal.Note("inside a"))
      .OnComplete(journal.Note("sequence done"));
  // The timeline is only 0.3 long, so this single step passes all of it.
  manager_.Update(UpdateType::Normal, 1.0f);
  // Compared exactly, even for b, whose OutBack ease overshoots on the way: the last write must be
  // the end value itself.
  EXPECT_EQ(a.value, 0.3f);
  EXPECT_EQ(b.value, 0.7f);
  EXPECT_EQ(c.value, 0.9f);
  // Entries follow start times, not end times. a starts at 0 and is run to its end before the
  // callback at 0.05, so "a done" comes before "inside a".
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"a done", "inside a", "after a", "b done", "after b",
                                                       "c done", "sequence done"}));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndFireCallbacksOncePerPass) {
  Probe probe{1.0f};
  Journal journal;
  int completes = 0;
  manager_.Sequence()
      .InsertCallback(0.0f, journal.Note("begin"))
      .Append(Linear(probe, 2.0f, 1.0f))
      .AppendCallback(journal.Note("end"))
      .SetLoops(3, LoopType::Restart)
      .OnStepComplete(journal.Note("pass"))
      .OnComplete([&] { ++completes; });
  // Halfway through the second pass the value is 1.5 again. Reading the start anew would tween
  // from 2.0 to 2.0 and give 2.0.
  AdvanceTo(1.5f);
  EXPECT_NEAR(probe.value, 1.5f, 1e-5f) << "the second pass starts from the first pass's start";
  // One step covers the rest of the second pass and the whole third, and no callback may be
  // skipped or doubled.
  AdvanceTo(10.0f);
  EXPECT_EQ(probe.value, 2.0f);
  EXPECT_EQ(completes, 1);
  const std::vector<std::string> pass = {"begin", "end", "pass"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
  EXPECT_EQ(journal.entries, expected);
}

TEST_F(SequenceTest, YoyoPlaysEveryOtherPassBackwards) {
  Probe a, b;
  Journal journal;
  manager_.Sequence()
      .Append(Linear(a, 1.0f, 1.0f))
      .Append(Linear(b, 1.0f, 1.0f))
      .InsertCallback(1.5f, journal.Note("middle"))
      .SetLoops(2, LoopType::Yoyo);
  struct Sample {
    float time, a, b;
  };
  // The second pass runs from 2 to 4 with position 4 - time: at 2.25 the position is 1.75, so b is
  // 0.75, and at 3.5 it is 0.5, so a is 0.5. Past the end, both rest at their start values.
  const Sample samples[] = {{0.5f, 0.5f, 0.0f},   {1.5f, 1.0f, 0.5f}, {2.25f, 1.0f, 0.75f},
                            {2.75f, 1.0f, 0.25f}, {3.5f, 0.5f, 0.0f}, {5.0f, 0.0f, 0.0f}};
  for (const Sample& s : samples) {
    AdvanceTo(s.time);
    EXPECT_NEAR(a.value, s.a, 1e-5f) << s.time;
    EXPECT_NEAR(b.value, s.b, 1e-5f) << s.time;
  }
  // Position 1.5 is crossed going forward at time 1.5 and going back at 2.5.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"middle", "middle"}));
}

// Two relative turns that cancel out, looping forever: the swing of the
// roulette arrow.
TEST_F(SequenceTest, EndlessSequenceOfRelativeTurnsSwingsBackAndForth) {
  const Vector3 axis{0.0f, 0.0f, 1.0f};
  Quaternion rotation = glm::angleAxis(glm::radians(295.0f), axis);
  auto get = [&] { return rotation; };
  auto set = [&](const Quaternion& q) { rotation = q; };
  Sequence swing = manager_.Sequence();
  swing.Append(manager_.RotateBy(get, set, Vector3{0, 0, -240}, 1.0f).SetEase(Ease::Linear))
      .Append(manager_.RotateBy(get, set, Vector3{0, 0, 240}, 1.0f).SetEase(Ease::Linear))
      .SetLoops(-1);
  auto angleAt = [&](float time) {
    AdvanceTo(time);
    // For a turn about z, the quaternion holds the sine and cosine of half the angle. Adding 720
    // keeps the argument of fmod positive, so the result lies between 0 and 360.
    const float degrees = glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
    return std::fmod(degrees + 720.0f, 360.0f);
  };
  // Half of the first turn gives 295 - 120 = 175, and all of it gives 55. One loop lasts 2
  // seconds, so 40.5 is again 0.5 into a loop, and 41.75 is 1.75 into it: 55 + 0.75 * 240 = 235.
  EXPECT_NEAR(angleAt(0.5f), 175.0f, 0.05f);
  EXPECT_NEAR(angleAt(1.0f), 55.0f, 0.05f);
  EXPECT_NEAR(angleAt(40.5f), 175.0f, 0.05f);
  EXPECT_NEAR(angleAt(41.75f), 235.0f, 0.05f);
  EXPECT_TRUE(swing.IsActive());
  swing.Pause();
  const Quaternion held = rotation;
  // Time moves on while the sequence is paused, and the rotation must stay exactly as it was.
  AdvanceTo(45.0f);
  EXPECT_EQ(rotation, held);
}

TEST_F(SequenceTest, NestedSequencePlaysOnTheOuterTimeline) {
  Probe a, b, c;
  Journal journal;
  Sequence inner = manager_.Sequence();
  // Two loops of 1 second fill 1..3 of the outer timeline, between a and c. At 2.25 the second
  // loop is 0.25 in, and the callback fires at 2 and again at 3.
  inner.Append(Linear(b, 1.0f, 1.0f)).AppendCallback(journal.Note("inner end")).SetLoops(2);
  Sequence outer = manager_.Sequence();
  outer.Append(Linear(a, 1.0f, 1.0f)).Append(inner).Append(Linear(c, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
  EXPECT_EQ(manager_.ActiveCount(), 1) << "children are driven by the outer sequence only";
  AdvanceTo(1.5f);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
  AdvanceTo(2.25f);
  EXPECT_NEAR(b.value, 0.25f, 1e-5f);
  EXPECT_EQ(journal.entries.size(), 1u);
  AdvanceTo(3.5f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_NEAR(c.value, 0.5f, 1e-5f);
  EXPECT_EQ(journal.entries.size(), 2u);
}

TEST_F(SequenceTest, BuildingMistakesAreReported) {
  Probe probe;
  Sequence started = manager_.Sequence();
  started.AppendInterval(1.0f);
  // This Update sets `started` playing. `owner` is made afterwards and never updated, so its
  // refusals come from the argument or the time, not from having begun.
  manager_.Update(UpdateType::Normal, 0.1f);
  Tween nested = Linear(probe, 1.0f, 1.0f);
  Sequence owner = manager_.Sequence();
  owner.Append(nested);
  struct Case {
    const char* expected;
    std::function<void()> call;
  };
  // Each call must throw, with `expected` somewhere in the message. The last two show that once a
  // tween is nested, its own handle can no longer change its delay or kill it.
  const Case cases[] = {
      {"already started playing", [&] { started.Append(Linear(probe, 1.0f, 1.0f)); }},
      {"already in a sequence", [&] { manager_.Sequence().Append(nested); }},
      {"endless loops", [&] { manager_.Sequence().Append(Linear(probe, 1.0f, 1.0f).SetLoops(-1)); }},
      {"cannot contain itself", [&] { owner.Append(owner); }},
      {"no longer active", [&] { owner.Append(Tween{}); }},
      {"no longer active",
       [&] {
         Tween killed = Linear(probe, 1.0f, 1.0f);
         killed.Kill();
         owner.Append(killed);
       }},
      {"time -1", [&] { owner.Insert(-1.0f, Linear(probe, 1.0f, 1.0f)); }},
      {"inside a sequence", [&] { nested.SetDelay(1.0f); }},
      {"inside a sequence", [&] { nested.Kill(); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for: " << c.expected;
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

// A tween changes hands when nested, whether it was made last (the usual
// case), earlier, or during an Update; one whose nesting is refused stays
// top level. Each must be driven exactly once per step, by its one owner.
TEST_F(SequenceTest, EveryNestedTweenIsDrivenOnlyByItsSequence) {
  Probe made_last, made_earlier, made_in_callback, refused, trigger;
  Sequence started = manager_.Sequence();
  started.AppendInterval(5.0f);
  AdvanceTo(0.5f);  // `started` is now playing and cannot take children
  Tween earlier = Linear(made_earlier, 1.0f, 1.0f);
  Sequence sequence = manager_.Sequence();
  sequence.Append(Linear(made_last, 1.0f, 1.0f)).Join(earlier);
  Sequence late;
  // The trigger was made at 0.5 and lasts 0.5, so this runs inside the Update that reaches 1.0,
  // adding tweens while the manager is stepping.
  Linear(trigger, 1.0f, 0.5f).OnComplete([&] {
    late = manager_.Sequence();
    late.Append(Linear(made_in_callback, 1.0f, 2.0f));
  });
  Tween kept = Linear(refused, 1.0f, 1.0f);
  EXPECT_THROW(started.Append(kept), std::logic_error);
  AdvanceTo(1.0f);
  // The earlier tween was nested before it ever played; the refused one plays on its own.
  EXPECT_FLOAT_EQ(made_last.value, 0.5f);
  EXPECT_FLOAT_EQ(made_earlier.value, 0.5f);
  EXPECT_FLOAT_EQ(refused.value, 0.5f);
  // Write counts reveal double driving: a tween stepped by both the manager and its sequence would
  // be written more than once in this step.
  EXPECT_EQ(made_last.writes, 1);
  EXPECT_EQ(made_earlier.writes, 1);
  EXPECT_EQ(refused.writes, 1);
  EXPECT_TRUE(kept.IsActive());
  AdvanceTo(2.0f);
  EXPECT_FLOAT_EQ(made_last.value, 1.0f);
  EXPECT_FLOAT_EQ(made_earlier.value, 1.0f);
  EXPECT_FLOAT_EQ(refused.value, 1.0f);
  EXPECT_EQ(made_last.writes, 2);
  EXPECT_EQ(made_earlier.writes, 2);
  // Made during the Update at 1.0, so it first moved in the one at 2.0.
  EXPECT_FLOAT_EQ(made_in_callback.value, 0.5f);
  EXPECT_EQ(made_in_callback.writes, 1);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(manager_.ActiveCount(), 2);  // `started` and `late`
  AdvanceTo(2.5f);
  // 1.5 of its 2 seconds have passed since it was made at 1.0.
  EXPECT_FLOAT_EQ(made_in_callback.value, 0.75f);
  EXPECT_EQ(made_in_callback.writes, 2);
}

// Handles share the status by a plain count: copies made, moved and dropped
// in any order leave the last one still answering after the node is gone.
TEST_F(SequenceTest, HandleCopiesOutliveTheirTween) {
  Probe probe;
  Tween last;
  {
    // `copy` is moved from, `first` is overwritten with an empty handle and `moved` dies with the
    // block, so only `last` still refers to the tween when it ends at 0.5.
    Tween first = Linear(probe, 1.0f, 0.5f);
    Tween copy = first;
    Tween moved = std::move(copy);
    last = moved;
    first = Tween{};
  }
  AdvanceTo(1.0f);
  EXPECT_FALSE(last.IsActive());
  EXPECT_TRUE(last.IsComplete());
}

TEST_F(SequenceTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  Tween call = manager_.DelayedCall(0.5f, [&] { ++calls; });
  AdvanceTo(0.49f);
  EXPECT_EQ(calls, 0);
  // This step is about five times the delay, and the call must still run only once.
  AdvanceTo(3.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call.IsActive());
}

}  // namespace
}  // namespace redline::tween
