/*
 * Covers bulk actions that select tweens by target, and callbacks that change the manager while it
 * is updating. The target tests tag tweens with the address of a local int, which serves as an
 * identity only, then kill or complete by that address and check the returned count, the values
 * and the callbacks. The reentrancy tests kill, complete or create tweens from inside a callback
 * and check what the rest of that same Update still does.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_test_support.h"

namespace redline::tween {
namespace {

using testing::Journal;
using testing::Probe;

enum class Action { Kill, KillAndComplete, Complete };

// landsEnd tells whether the action should put values on their ends and fire completion callbacks,
// or leave them where they were.
struct TargetCase {
  const char* name;
  Action action;
  bool landsEnd;
};

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetTest, AffectsOnlyTopLevelTweensOfThatTarget) {
  const TargetCase& c = GetParam();
  TweenManager manager;
  int button = 0;
  int other = 0;
  Probe mine, mineToo, nested, theirs;
  int completes = 0;
  int kills = 0;
  manager.To(mine.Get(), mine.Set(), 1.0f, 1.0f)
      .SetTarget(&button)
      .OnComplete([&] { ++completes; })
      .OnKill([&] { ++kills; });
  Sequence sequence = manager.Sequence();
  // The nested tween carries no target of its own; it is reached through the target of its
  // sequence.
  sequence.Append(manager.To(mineToo.Get(), mineToo.Set(), 2.0f, 1.0f))
      .AppendCallback([&] { ++completes; })
      .SetTarget(&button);
  // Same target, but inside a sequence that is not: left alone.
  Sequence unrelated = manager.Sequence();
  unrelated.Append(manager.To(nested.Get(), nested.Set(), 3.0f, 1.0f).SetTarget(&button)).SetTarget(&other);
  manager.To(theirs.Get(), theirs.Set(), 4.0f, 1.0f).SetTarget(&other);
  manager.Update(UpdateType::Normal, 0.25f);

  int affected = 0;
  switch (c.action) {
    case Action::Kill:
      affected = manager.Kill(&button);
      break;
    case Action::KillAndComplete:
      affected = manager.Kill(&button, true);
      break;
    case Action::Complete:
      affected = manager.Complete(&button);
      break;
  }
  // The two are the plain tween and the first sequence, which counts once whatever it contains.
  // The two left active are the unrelated sequence and the tween of the other target.
  EXPECT_EQ(affected, 2);
  EXPECT_EQ(manager.ActiveCount(), 2);
  // OnKill fires once for each of the three actions, so completing a tween also ends in its kill
  // callback.
  EXPECT_EQ(kills, 1);
  // One count comes from the tween's OnComplete and one from the callback inside the sequence,
  // which completing must run as well.
  EXPECT_EQ(completes, c.landsEnd ? 2 : 0);
  if (c.landsEnd) {
    EXPECT_EQ(mine.value, 1.0f);
    EXPECT_EQ(mineToo.value, 2.0f);
  } else {
    EXPECT_LT(mine.value, 1.0f);
    EXPECT_LT(mineToo.value, 2.0f);
  }
  EXPECT_FALSE(sequence.IsActive());
  const float nestedBefore = nested.value;
  manager.Update(UpdateType::Normal, 0.25f);
  EXPECT_GT(nested.value, nestedBefore);
  EXPECT_GT(theirs.value, 0.0f);
  EXPECT_EQ(completes, c.landsEnd ? 2 : 0) << "a finished tween never completes twice";
}

INSTANTIATE_TEST_SUITE_P(ByTarget, TargetTest,
                         ::testing::Values(TargetCase{"Kill", Action::Kill, false},
                                           TargetCase{"KillAndComplete", Action::KillAndComplete, true},
                                           TargetCase{"Complete", Action::Complete, true}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TargetCompleteTest, CompletingBeforeTheDelayEndsStillReadsTheStartAndLandsTheEnd) {
  TweenManager manager;
  int target = 0;
  Probe probe{5.0f};
  Journal journal;
  manager.To(probe.Get(), probe.Set(), 2.0f, 1.0f)
      .SetRelative()
      .SetDelay(3.0f)
      .SetLoops(2, LoopType::Incremental)
      .SetTarget(&target)
      .OnStart(journal.Note("start"))
      .OnComplete(journal.Note("complete"));
  EXPECT_EQ(manager.Complete(&target), 1);
  // The start is read as 5 although the delay never ran out, and two incremental loops of 2 give 5
  // + 2 * 2 = 9.
  EXPECT_EQ(probe.value, 9.0f);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"start", "complete"}));
}

TEST(TargetCompleteTest, WithoutCallbacksOnlyLandsTheValues) {
  TweenManager manager;
  int target = 0;
  Vector3 scale{1.0f};
  bool called = false;
  manager.Punch([&] { return scale; }, [&](const Vector3& v) { scale = v; }, Vector3{0.7f}, 0.25f)
      .SetTarget(&target)
      .OnComplete([&] { called = true; });
  manager.Update(UpdateType::Normal, 0.03f);
  // Guards the check below: a punch ends where it starts, so landing would prove nothing if the
  // scale had not moved first.
  ASSERT_NE(scale, Vector3{1.0f});
  EXPECT_EQ(manager.Complete(&target, false), 1);
  EXPECT_EQ(scale, Vector3{1.0f});
  EXPECT_FALSE(called);
}

TEST(TargetCompleteTest, EndlessTweenIsNotCompletedButCanBeKilled) {
  TweenManager manager;
  int target = 0;
  Probe probe;
  Tween endless = manager.To(probe.Get(), probe.Set(), 1.0f, 1.0f).SetLoops(-1).SetTarget(&target);
  manager.Update(UpdateType::Normal, 0.5f);
  // An endless tween has no end to land on, so Complete skips it and leaves it out of the count.
  // Kill still removes and counts it, but even with the complete flag it does not become complete.
  EXPECT_EQ(manager.Complete(&target), 0);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(manager.Kill(&target, true), 1);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_FALSE(endless.IsComplete());
}

// Callbacks run inside Update and may change the set of tweens under it.
class ReentrancyTest : public ::testing::Test {
 protected:
  TweenManager manager_;
  Probe a_, b_, c_;
};

TEST_F(ReentrancyTest, OnCompleteKillsATweenThatWouldFinishInTheSameUpdate) {
  bool bCompleted = false;
  // Declared before the first tween so that its callback can capture the handle by reference; the
  // real tween is assigned afterwards and is what the callback sees.
  Tween b;
  manager_.To(a_.Get(), a_.Set(), 1.0f, 0.5f).OnComplete([&] { b.Kill(); });
  b = manager_.To(b_.Get(), b_.Set(), 1.0f, 0.5f).OnComplete([&] { bCompleted = true; });
  manager_.Update(UpdateType::Normal, 1.0f);
  EXPECT_EQ(a_.value, 1.0f);
  EXPECT_FALSE(bCompleted);
  // No write at all means that tweens advance in creation order and that a kill takes effect
  // before the victim's turn in the same update.
  EXPECT_EQ(b_.writes, 0);
  EXPECT_EQ(manager_.ActiveCount(), 0);
}

TEST_F(ReentrancyTest, TweenCreatedByACallbackStartsInTheNextUpdate) {
  Tween created;
  manager_.To(a_.Get(), a_.Set(), 1.0f, 0.5f).OnComplete([&] {
    created = manager_.To(b_.Get(), b_.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  manager_.Update(UpdateType::Normal, 1.0f);
  EXPECT_TRUE(created.IsActive());
  // The first tween ended half way through this step, but the leftover 0.5 s must not be given to
  // the new tween.
  EXPECT_EQ(b_.writes, 0);
  b_.value = 0.5f;  // its start is read when it first plays
  manager_.Update(UpdateType::Normal, 0.5f);
  // From the start of 0.5, half of the remaining way to 1 gives 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(b_.value, 0.75f, 1e-6f);
}

TEST_F(ReentrancyTest, CallbacksThatKillOrCompleteTheirOwnTweenStopItCleanly) {
  Journal journal;
  Tween self = manager_.To(a_.Get(), a_.Set(), 1.0f, 1.0f).SetLoops(3);
  self.OnStepComplete([&] {
        journal.entries.push_back("step");
        self.Kill();
      })
      .OnComplete(journal.Note("complete"))
      .OnKill(journal.Note("kill"));
  // Ten seconds would cover all three loops, so a single step entry shows that the kill stops the
  // loop walk at once.
  manager_.Update(UpdateType::Normal, 10.0f);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"step", "kill"}));
  EXPECT_EQ(a_.value, 1.0f) << "the first loop landed before its callback";

  journal.entries.clear();
  Sequence sequence = manager_.Sequence();
  sequence.Append(manager_.To(b_.Get(), b_.Set(), 1.0f, 1.0f))
      .AppendCallback([&] {
        journal.entries.push_back("first");
        sequence.Complete();
      })
      .AppendCallback(journal.Note("second"))
      .Append(manager_.To(c_.Get(), c_.Set(), 1.0f, 1.0f))
      .OnComplete(journal.Note("complete"));
  manager_.Update(UpdateType::Normal, 1.5f);
  // Completing from within the first callback must run the later steps once, without firing the
  // first callback again. The last tween lands on 1 although only half of its second has passed.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"first", "second", "complete"}));
  EXPECT_EQ(c_.value, 1.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(ReentrancyTest, KillAllFromACallbackStopsEverythingElseThisUpdate) {
  Journal journal;
  manager_.DelayedCall(0.1f, [&] {
    journal.entries.push_back("kill all");
    manager_.KillAll();
  });
  // Both calls fall due in the same update, so this one would fire if the manager worked from a
  // list that ignored the kill.
  manager_.DelayedCall(0.1f, journal.Note("second call"));
  manager_.Update(UpdateType::Normal, 0.2f);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"kill all"}));
  EXPECT_EQ(manager_.ActiveCount(), 0);
}

TEST_F(ReentrancyTest, UpdateFromInsideACallbackIsRefused) {
  std::string error;
  manager_.DelayedCall(0.0f, [&] {
    // The exception is caught inside the callback, so the outer Update finishes normally. If
    // nothing were thrown, the text would stay empty and the final check would fail.
    try {
      manager_.Update(UpdateType::Fixed, 0.1f);
    } catch (const std::logic_error& e) {
      error = e.what();
    }
  });
  manager_.Update(UpdateType::Normal, 0.1f);
  EXPECT_NE(error.find("inside a tween callback"), std::string::npos) << error;
}

}  // namespace
}  // namespace redline::tween
