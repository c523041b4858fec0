/*
 * Drives a TweenManager by hand with chosen time steps and checks the values its tweens write, the
 * state their handles report and the callbacks they fire. A test gives the manager a getter and a
 * setter over a local variable, advances time through the dt passed to Update, then reads that
 * variable back. Values on the way get a tolerance, while landings that must be exact use
 * EXPECT_EQ. The closing tests run punch oscillation over a table of parameters and check that bad
 * arguments throw with a message naming the cause.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>

#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_test_support.h"

namespace redline::tween {
namespace {

using testing::Journal;
using testing::Probe;

TEST(TweenBasicsTest, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
  TweenManager manager;
  Probe probe{0.1f};
  Tween tween = manager.To(probe.Get(), probe.Set(), 0.7f, 1.0f);
  manager.Update(UpdateType::Normal, 0.5f);
  // Out-quad gives 1 - (1 - 0.5)^2 = 0.75 at half time, so the value is 0.1 + 0.6 * 0.75 = 0.55; a
  // linear default would give 0.4.
  EXPECT_NEAR(probe.value, 0.1f + 0.6f * 0.75f, 1e-6f);
  manager.Update(UpdateType::Normal, 0.5f);
  // Compared without tolerance: the last write has to be the given end value itself, since start
  // plus difference can be off by a rounding error.
  EXPECT_EQ(probe.value, 0.7f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
}

// With SetRelative the third argument is an offset from the start value, not a target. Here z runs
// from 3 to 3 + 360 = 363 and passes 3 + 180 = 183 half way.
TEST(TweenBasicsTest, RelativeEndIsStartPlusBy) {
  TweenManager manager;
  Vector3 position{1.0f, 2.0f, 3.0f};
  manager
      .To([&] { return position; }, [&](const Vector3& v) { position = v; }, Vector3{0.0f, 0.0f, 360.0f},
          2.0f)
      .SetRelative()
      .SetEase(Ease::Linear);
  manager.Update(UpdateType::Normal, 1.0f);
  EXPECT_NEAR(position.z, 183.0f, 1e-3f);
  manager.Update(UpdateType::Normal, 1.0f);
  EXPECT_EQ(position, (Vector3{1.0f, 2.0f, 363.0f}));
}

TEST(TweenBasicsTest, StartValueIsReadWhenTheDelayEndsNotAtCreation) {
  TweenManager manager;
  Probe probe{0.0f};
  Journal journal;
  // The getter returns 0 at this point. If the start were taken now, the later check would see 5
  // instead of 8.
  manager.To(probe.Get(), probe.Set(), 10.0f, 1.0f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear)
      .OnStart(journal.Note("start"));
  manager.Update(UpdateType::Normal, 0.25f);
  EXPECT_EQ(probe.writes, 0) << "nothing is written during the delay";
  EXPECT_TRUE(journal.entries.empty());
  probe.value = 6.0f;  // changed while the tween waits
  // This step ends the delay and plays 0.5 s of the tween.
  manager.Update(UpdateType::Normal, 0.75f);
  // The steps add up to 1.0 s, of which 0.5 s is delay, so half of the tween has played: 6 + (10 -
  // 6) * 0.5 = 8. The time left over after the delay must carry into the tween within the same
  // step.
  EXPECT_NEAR(probe.value, 8.0f, 1e-5f);
  manager.Update(UpdateType::Normal, 0.25f);
  // A second update while playing must not fire OnStart again.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"start"}));
}

TEST(TweenBasicsTest, ExpiredLifetimeKillsQuietly) {
  TweenManager manager;
  Probe probe;
  Journal journal;
  auto owner = std::make_shared<int>(0);
  // The second SetTarget argument ties the tween to the owner's lifetime. The tween must not keep
  // the owner alive itself, or the reset below would expire nothing.
  Tween tween = manager.To(probe.Get(), probe.Set(), 1.0f, 1.0f)
                    .SetTarget(owner.get(), owner)
                    .OnUpdate(journal.Note("update"))
                    .OnComplete(journal.Note("complete"))
                    .OnKill(journal.Note("kill"));
  manager.Update(UpdateType::Normal, 0.1f);
  const int writesBefore = probe.writes;
  owner.reset();
  // This step is far longer than the tween, so a manager that checked the lifetime only after
  // advancing would write the end value and fire the complete callback.
  manager.Update(UpdateType::Normal, 5.0f);
  EXPECT_EQ(probe.writes, writesBefore) << "the setter of a destroyed object must not be called";
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"update", "kill"}));
  EXPECT_FALSE(tween.IsActive());
  // A tween ended by an expired owner counts as killed, so its handle is neither active nor
  // complete.
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST(TweenBasicsTest, ExpiredLifetimeInsideASequenceSkipsOnlyThatTween) {
  TweenManager manager;
  Probe gone;
  Probe kept;
  auto owner = std::make_shared<int>(0);
  Sequence sequence = manager.Sequence();
  sequence.Append(manager.To(gone.Get(), gone.Set(), 1.0f, 1.0f).SetTarget(owner.get(), owner))
      .Join(manager.To(kept.Get(), kept.Set(), 1.0f, 1.0f));
  // The owner goes before the first update, so the tied tween never gets to write. Its neighbour
  // and the sequence must still run to their ends.
  owner.reset();
  manager.Update(UpdateType::Normal, 2.0f);
  EXPECT_EQ(gone.writes, 0);
  EXPECT_EQ(kept.value, 1.0f);
  EXPECT_TRUE(sequence.IsComplete());
}

TEST(TweenBasicsTest, FixedAndNormalUpdatesDriveOnlyTheirOwnTweens) {
  TweenManager manager;
  Probe normal;
  Probe fixed;
  manager.To(normal.Get(), normal.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  // A tween belongs to the Normal update unless SetUpdate says otherwise, which is why the one
  // above needs no call.
  manager.To(fixed.Get(), fixed.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
  manager.Update(UpdateType::Fixed, 0.25f);
  EXPECT_EQ(normal.writes, 0);
  EXPECT_NEAR(fixed.value, 0.25f, 1e-6f);
  manager.Update(UpdateType::Normal, 0.5f);
  EXPECT_NEAR(normal.value, 0.5f, 1e-6f);
  EXPECT_NEAR(fixed.value, 0.25f, 1e-6f);
}

TEST(TweenBasicsTest, PauseStopsTimeUntilPlay) {
  TweenManager manager;
  Probe probe;
  Tween tween = manager.To(probe.Get(), probe.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  manager.Update(UpdateType::Normal, 0.25f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // The ten paused seconds are dropped, not saved up: after Play, another 0.25 s brings the value
  // to 0.25 + 0.25 = 0.5, and Elapsed counts only those played parts.
  manager.Update(UpdateType::Normal, 10.0f);
  EXPECT_NEAR(probe.value, 0.25f, 1e-6f);
  tween.Play();
  manager.Update(UpdateType::Normal, 0.25f);
  EXPECT_NEAR(probe.value, 0.5f, 1e-6f);
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-6f);
  EXPECT_EQ(tween.Duration(), 1.0f);
}

TEST(TweenBasicsTest, DeadHandleIsSafeAndInert) {
  TweenManager manager;
  Probe probe;
  Tween tween = manager.To(probe.Get(), probe.Set(), 1.0f, 0.1f);
  manager.Update(UpdateType::Normal, 1.0f);
  ASSERT_FALSE(tween.IsActive());
  // Setters on a finished tween have to be ignored and still return a handle, so that the chain
  // keeps working. The failing callback proves that neither Kill(true) nor Complete below finishes
  // the tween a second time.
  tween.SetEase(Ease::InBack).SetDelay(1.0f).SetLoops(3).OnComplete([] { FAIL(); }).Pause().Play();
  tween.Kill(true);
  tween.Complete();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  // A default-constructed handle was never bound to a tween and must behave like a dead one.
  Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();
  // The delay, loops and Play requested above must not bring the tween back to life, so the value
  // stays at its end.
  manager.Update(UpdateType::Normal, 1.0f);
  EXPECT_EQ(probe.value, 1.0f);
}

TEST(TweenBasicsTest, ManagerDestructionLeavesHandlesDead) {
  Probe probe;
  // Declared outside the block, with the probe, so that the handle outlives the manager and can be
  // queried after it is gone.
  Tween tween;
  {
    TweenManager manager;
    tween =
        manager.To(probe.Get(), probe.Set(), 1.0f, 1.0f).OnKill([] { FAIL() << "no callbacks at teardown"; });
    EXPECT_TRUE(tween.IsActive());
  }
  EXPECT_FALSE(tween.IsActive());
  tween.Kill();
}

TEST(TweenBasicsTest, QuaternionTakesTheShortArcAndLandsExactly) {
  TweenManager manager;
  // The constructor takes w first, so this is the identity rotation.
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  const Quaternion end = glm::angleAxis(glm::radians(90.0f), Vector3{0.0f, 0.0f, 1.0f});
  manager.To([&] { return rotation; }, [&](const Quaternion& q) { rotation = q; }, end, 1.0f)
      .SetEase(Ease::Linear);
  manager.Update(UpdateType::Normal, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
  manager.Update(UpdateType::Normal, 0.5f);
  EXPECT_EQ(rotation, end);
}

TEST(TweenBasicsTest, RotateByTurnsTheLongWayPast180Degrees) {
  TweenManager manager;
  const Vector3 axis{0.0f, 0.0f, 1.0f};
  // Turning 295 degrees by -240 ends at 55. The same end pose is also reachable by turning +120,
  // so interpolating between the two poses alone would take the wrong way round.
  Quaternion rotation = glm::angleAxis(glm::radians(295.0f), axis);
  const Quaternion start = rotation;
  manager
      .RotateBy([&] { return rotation; }, [&](const Quaternion& q) { rotation = q; }, Vector3{0, 0, -240},
                1.0f)
      .SetEase(Ease::Linear);
  manager.Update(UpdateType::Normal, 0.5f);
  // Half way is 120 degrees from the start (the short way would be 60).
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(start) * rotation)), 120.0f, 1e-2f);
  manager.Update(UpdateType::Normal, 0.5f);
  const Quaternion expected = glm::angleAxis(glm::radians(55.0f), axis);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped and a magnitude of 1 means equal poses.
  EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1.0f, 1e-5f);
}

// Parameters for one punch. The test divides by punch.x, so x must not be zero, while the other
// axes may be.
struct PunchCase {
  Vector3 punch;
  float duration;
  int vibrato;
  float elasticity;
};

class PunchTest : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchTest, OscillatesWithinBoundsAndReturnsExactlyToStart) {
  const PunchCase c = GetParam();
  TweenManager manager;
  const Vector3 start{1.0f, 1.0f, 1.0f};
  Vector3 scale = start;
  manager.Punch([&] { return scale; }, [&](const Vector3& v) { scale = v; }, c.punch, c.duration, c.vibrato,
                c.elasticity);
  int crossings = 0;
  float previous = 0.0f;
  float lowest = 0.0f;
  for (int i = 0; i < 1000; ++i) {
    manager.Update(UpdateType::Normal, c.duration / 1000.0f);
    // Dividing by the punch strength turns the offset into a fraction, 1 being the full punch.
    // This also makes a negative punch such as -0.4 start out positive, so the same bounds fit
    // every case.
    const float offset = (scale.x - start.x) / c.punch.x;
    EXPECT_LE(offset, 1.0f + 1e-5f);
    EXPECT_GE(offset, -c.elasticity - 1e-5f);
    // The comparison includes zero on the previous side, so the first step away from the start
    // counts, as do swings that touch the start without going below it when elasticity is 0.
    if (previous <= 0.0f && offset > 0.0f) ++crossings;
    lowest = std::min(lowest, offset);
    previous = offset;
  }
  manager.Update(UpdateType::Normal, c.duration);  // the small steps may fall short of the end by rounding
  EXPECT_EQ(scale, start);
  EXPECT_EQ(manager.ActiveCount(), 0);
  // One upward crossing of the start per oscillation.
  EXPECT_NEAR(crossings, c.vibrato * c.duration, 1.0f);
  // Without elasticity the value must never swing past the start to the other side; with full
  // elasticity it must do so clearly.
  if (c.elasticity == 0.0f) {
    EXPECT_EQ(lowest, 0.0f);
  }
  if (c.elasticity == 1.0f) {
    EXPECT_LT(lowest, -0.3f);
  }
}

// Expected oscillations are vibrato times duration: 10 * 0.25 = 2.5, 7 * 0.7 = 4.9, 5 * 1 = 5 and
// 3 * 2 = 6.
INSTANTIATE_TEST_SUITE_P(Punches, PunchTest,
                         ::testing::Values(PunchCase{{0.7f, 0.7f, 0.7f}, 0.25f, 10, 1.0f},
                                           PunchCase{{0.3f, 0.3f, 0.3f}, 0.7f, 7, 1.0f},
                                           PunchCase{{0.5f, 0.2f, 0.0f}, 1.0f, 5, 0.0f},
                                           PunchCase{{-0.4f, 0.4f, 0.4f}, 2.0f, 3, 0.5f}),
                         [](const ::testing::TestParamInfo<PunchCase>& info) {
                           // Test names must be unique and may not contain a decimal point, so
                           // elasticity is scaled to an integer (0.5 becomes 5) and the index is
                           // appended.
                           return "Vibrato" + std::to_string(info.param.vibrato) + "Elasticity" +
                                  std::to_string(static_cast<int>(info.param.elasticity * 10)) + "Case" +
                                  std::to_string(info.index);
                         });

TEST(TweenBasicsTest, BadInputIsRejectedWithANamedCause) {
  TweenManager manager;
  Probe probe;
  // Pairs a call that must throw with a piece of text its message must contain, so that an error
  // raised for another reason does not pass.
  struct Case {
    const char* expected;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"duration -1", [&] { manager.To(probe.Get(), probe.Set(), 1.0f, -1.0f); }},
      {"getter is empty", [&] { manager.To(Getter<float>{}, probe.Set(), 1.0f, 1.0f); }},
      {"setter is empty", [&] { manager.To(probe.Get(), Setter<float>{}, 1.0f, 1.0f); }},
      {"loop count -2", [&] { manager.To(probe.Get(), probe.Set(), 1.0f, 1.0f).SetLoops(-2); }},
      {"delay -0.5", [&] { manager.To(probe.Get(), probe.Set(), 1.0f, 1.0f).SetDelay(-0.5f); }},
      {"vibrato 0",
       [&] { manager.Punch([] { return Vector3{0}; }, [](const Vector3&) {}, Vector3{1}, 1.0f, 0); }},
      {"elasticity 2",
       [&] { manager.Punch([] { return Vector3{0}; }, [](const Vector3&) {}, Vector3{1}, 1.0f, 10, 2.0f); }},
      {"dt -1", [&] { manager.Update(UpdateType::Normal, -1.0f); }},
      {"not Incremental", [&] { manager.Sequence().SetLoops(2, LoopType::Incremental); }},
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

}  // namespace
}  // namespace redline::tween
