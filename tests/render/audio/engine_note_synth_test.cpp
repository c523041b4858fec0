/*
 * Checks the engine note synthesiser by rendering sound offline and measuring it, with no audio
 * device involved. A test sets parameters on a synth, renders some samples so its smoothing
 * settles, then renders again and compares the samples or the change in the synth's counters with
 * a bound. The synth carries its state from one render to the next, so the order of SetParams and
 * Render calls is part of what is tested. Tests that mimic a running game render one block per
 * parameter change; the others render whole stretches at a fixed setting.
 */
#include "render/audio/engine_note_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/render/audio/engine_revs.h"
#include "tests/render/audio/signal_probe.h"
#include "tools/soundcheck/sound_figures.h"

namespace redline::render {
namespace {

using testing::kFrameSamples;
using testing::kRate;
using testing::MaxStep;
using testing::Rms;
using testing::Running;

// Continues from wherever the synth stands, so back-to-back calls give one unbroken sound. Several
// tests drop the result and call this just to move time forward. A fractional sample count is cut
// down to a whole one.
std::vector<float> RenderSeconds(EngineNoteSynth& synth, float seconds) {
  std::vector<float> samples(std::size_t(seconds * kRate));
  synth.Render(samples.data(), int(samples.size()));
  return samples;
}

// The number of angles sets the cylinder count, and entries past it keep their defaults. The copy
// has no bounds check, so the list must fit in firingAngles; the longest used here has four.
EngineVoice Voice(std::initializer_list<float> angles) {
  EngineVoice voice;
  voice.cylinders = int(angles.size());
  std::copy(angles.begin(), angles.end(), voice.firingAngles.begin());
  return voice;
}

// The engine text serves just to label a failure; the voice and rpm drive the test.
struct FiringCase {
  const char* engine;
  EngineVoice voice;
  float rpm;
};

class EngineNoteFiring : public ::testing::TestWithParam<FiringCase> {};

// Every cylinder fires once per two turns of the crank, and nothing else does.
TEST_P(EngineNoteFiring, FiresEachCylinderOncePerCycle) {
  const FiringCase& test = GetParam();
  EngineNoteSynth synth;
  EngineNoteParams params = Running(test.rpm);
  params.voice = test.voice;
  synth.SetParams(params);
  // Lets the start-up pass before counting, and the count so far is subtracted below.
  RenderSeconds(synth, 0.5f);
  // Cut firings are added in because a cylinder whose ignition is cut has still reached its firing
  // angle. The sum follows the crank whatever the limiter does.
  const std::int64_t before = synth.firings() + synth.cutFirings();
  RenderSeconds(synth, 2.0f);
  const double perSecond = double(synth.firings() + synth.cutFirings() - before) / 2.0;
  const double expected = EngineNoteSynth::FiringFrequency(test.rpm, test.voice.cylinders);
  // The flat 0.5 allows for whole counts over two seconds. A single at 800 rpm fires 800 / 120 =
  // 6.67 times a second, about 13.3 in the window, so counting 13 or 14 gives 6.5 or 7.0, and both
  // must pass.
  EXPECT_NEAR(perSecond, expected, expected * 0.02 + 0.5) << test.engine << " at " << test.rpm;
}

// The twin's gaps are uneven, 270 and then 450 degrees, yet two firings still fall in each 720
// degree cycle: 5000 / 120 * 2 = 83.3 a second.
INSTANTIATE_TEST_SUITE_P(
    Engines, EngineNoteFiring,
    ::testing::Values(FiringCase{"single", Voice({0}), 800.0f}, FiringCase{"single", Voice({0}), 9000.0f},
                      FiringCase{"270-degree twin", Voice({0, 270}), 5000.0f},
                      FiringCase{"even four", Voice({0, 180, 360, 540}), 1200.0f},
                      FiringCase{"even four", Voice({0, 180, 360, 540}), 10000.0f}));

// The figures a listener hears: at idle a body well above the sub-bass; near
// the limiter a bright, loud bark; never a peak past the ceiling.
TEST(EngineNote, IdleHasBodyAndFullThrottleBarks) {
  for (const auto& [engine, voice] : {std::pair{"single", Voice({0})}, std::pair{"twin", Voice({0, 270})},
                                      std::pair{"four", Voice({0, 180, 360, 540})}}) {
    const soundcheck::SoundFigures idle = testing::IdleFigures(voice);
    const soundcheck::SoundFigures full = testing::LimiterFigures(voice);
    EXPECT_GT(idle.centroidHz, 150.0) << engine;
    EXPECT_GE(idle.shareAbove300, 0.2) << engine;
    EXPECT_GT(full.centroidHz, 1000.0) << engine;
    EXPECT_GE(full.shareAbove2k, 0.1) << engine;
    // 6 dB is about twice the amplitude.
    EXPECT_GE(full.rmsDb, idle.rmsDb + 6.0) << engine;
    EXPECT_LE(full.peakDb, 0.0) << engine;
  }
}

TEST(EngineNote, ASingleAndAFourAreHeardApart) {
  const soundcheck::SoundFigures single = testing::IdleFigures(Voice({0}));
  const soundcheck::SoundFigures four = testing::IdleFigures(Voice({0, 180, 360, 540}));
  // 834 rpm: a four fires at 27.8 Hz, a single at 6.95 Hz.
  EXPECT_NEAR(four.pulseHz, 27.8, 2.0);
  // One cylinder fires every second turn, so 834 / 120 = 6.95. The two tolerances keep the
  // accepted ranges far apart, so one engine can't pass for the other.
  EXPECT_NEAR(single.pulseHz, 6.95, 1.0);
}

// Opening the throttle is louder and rougher than the same RPM with it closed.
TEST(EngineNote, ClimbingOnTheThrottleIsLouderThanFallingOffIt) {
  // Returns the loudness near 6000 rpm and the load at the end of the sweep. The throttle state
  // has to come from the movement of the rpm, as both sweeps use the same kind of parameters.
  const auto rmsAt6000 = [](float from) {
    EngineNoteSynth synth;
    synth.SetParams(Running(from));
    std::vector<float> block(kFrameSamples);
    std::vector<float> around;
    // A steady sweep through 6000 rpm at 4000 rpm a second, up or down.
    const float step = (from < 6000.0f ? 4000.0f : -4000.0f) / 60.0f;
    // A step is 66.7 rpm, so 45 steps cover the 3000 rpm from either start. The 1 rpm margin
    // absorbs float rounding; a start that isn't a whole number of steps away would jump past 6000
    // and loop forever.
    for (float rpm = from; std::fabs(rpm - 6000.0f) > 1.0f; rpm += step) {
      synth.SetParams(Running(rpm));
      synth.Render(block.data(), kFrameSamples);
      // Keeps the approach to 6000 alone: from about 5200 up when climbing, from about 6800 down
      // when falling.
      if (std::fabs(rpm - 6000.0f) < 800.0f) around.insert(around.end(), block.begin(), block.end());
    }
    return std::pair{Rms(around), synth.load()};
  };
  const auto [climbing, openLoad] = rmsAt6000(3000.0f);
  const auto [falling, closedLoad] = rmsAt6000(9000.0f);
  EXPECT_GT(openLoad, 0.8f);
  EXPECT_LT(closedLoad, 0.1f);
  EXPECT_GT(climbing, 2.0f * falling);
}

TEST(EngineNote, LimiterCutsTheIgnitionInBurstsOnlyAtTheTop) {
  const auto cutsHeldAt = [](float rpm) {
    EngineNoteSynth synth;
    EngineNoteParams params = Running(rpm);
    params.gasPedal = 1.0f;  // held wide open
    synth.SetParams(params);
    RenderSeconds(synth, 1.0f);
    // Counts are taken after the first second, so the differences returned cover steady running
    // and not the start.
    const std::int64_t cuts = synth.cutFirings();
    const std::int64_t fired = synth.firings();
    RenderSeconds(synth, 1.0f);
    return std::pair{synth.cutFirings() - cuts, synth.firings() - fired};
  };
  const auto [cutsAtTop, firedAtTop] = cutsHeldAt(11000.0f);
  const auto [cutsBelow, firedBelow] = cutsHeldAt(9500.0f);
  EXPECT_EQ(cutsBelow, 0);
  EXPECT_GT(firedBelow, 0);
  // Bursts: a good part cut, but far from all.
  EXPECT_GT(cutsAtTop, firedAtTop / 3);
  // Together the two bounds keep the cut share between roughly a quarter and three quarters. With
  // 100 cuts and 300 fired, 100 > 100 fails the first.
  EXPECT_GT(firedAtTop, cutsAtTop / 3);
}

TEST(EngineNote, SuddenDropOfTheRpmIsAShiftThatCutsBriefly) {
  EngineNoteSynth synth;
  std::vector<float> block(kFrameSamples);
  // Climbs 80 rpm a block to 7960, so the next value, 5500, is a fall of 2460 rpm within one
  // block. No shifting flag is set: the drop itself must trigger the cut.
  for (float rpm = 3000.0f; rpm < 8000.0f; rpm += 80.0f) {
    synth.SetParams(Running(rpm));
    synth.Render(block.data(), kFrameSamples);
  }
  const std::int64_t cutBefore = synth.cutFirings();
  synth.SetParams(Running(5500.0f));  // the upshift
  synth.Render(block.data(), kFrameSamples);
  EXPECT_GT(synth.cutFirings(), cutBefore);
  // Ten more blocks at the same rpm let the cut run out before the count is compared across one
  // further block.
  for (int frame = 0; frame < 10; ++frame) synth.Render(block.data(), kFrameSamples);
  const std::int64_t cutAfter = synth.cutFirings();
  synth.Render(block.data(), kFrameSamples);
  EXPECT_EQ(synth.cutFirings(), cutAfter) << "the cut lasts a moment, not the gear";
  EXPECT_NEAR(synth.smoothedRpm(), 5500.0f, 100.0f);
}

TEST(EngineNote, ClosedThrottleFromHighRevsPops) {
  const auto popsFallingFrom = [](float from) {
    EngineNoteSynth synth;
    EngineNoteParams voiced = Running(from);
    voiced.voice.crackle = 1.0f;
    synth.SetParams(voiced);
    std::vector<float> block(kFrameSamples);
    for (int frame = 0; frame < 120; ++frame) {
      // Falls 50 rpm a block. From 10500 it reaches 4550 by the last block; from 3000 it meets the
      // 800 floor at block 44 and stays there.
      voiced.rpm = std::max(800.0f, from - 3000.0f / 60.0f * float(frame));
      synth.SetParams(voiced);
      synth.Render(block.data(), kFrameSamples);
    }
    return synth.pops();
  };
  EXPECT_GT(popsFallingFrom(10500.0f), 3);
  // Crackle is at 1 here too, so the silence comes from the low starting revs.
  EXPECT_EQ(popsFallingFrom(3000.0f), 0);
}

TEST(EngineNote, FullThrottleJumpIsClickFreeAndArrivesQuickly) {
  // The steepest the note gets on its own: a steady redline.
  EngineNoteSynth steady;
  steady.SetParams(Running(11000.0f));
  const float steadyStep = MaxStep(RenderSeconds(steady, 1.0f));

  EngineNoteSynth synth;
  synth.SetParams(Running(800.0f));
  std::vector<float> samples = RenderSeconds(synth, 0.5f);
  synth.SetParams(Running(11000.0f));
  const std::vector<float> rising = RenderSeconds(synth, 0.3f);
  // Joining the two renders puts the seam, where the rpm jumps, inside the samples that MaxStep
  // examines.
  samples.insert(samples.end(), rising.begin(), rising.end());

  // Measured against the synth's own steepest step at the redline, so a change of timbre moves the
  // bound with it; the fixed 0.5 below caps the step outright.
  EXPECT_LE(MaxStep(samples), steadyStep * 1.1f);
  EXPECT_LT(MaxStep(samples), 0.5f);
  EXPECT_NEAR(synth.firingFrequency(), EngineNoteSynth::FiringFrequency(11000.0f, 4),
              0.03f * EngineNoteSynth::FiringFrequency(11000.0f, 4));

  // And back down at the upshift: no click either.
  synth.SetParams(Running(800.0f));
  const std::vector<float> falling = RenderSeconds(synth, 0.3f);
  EXPECT_LE(MaxStep(falling), steadyStep * 1.1f);
}

TEST(EngineNote, ShiftDipsTheLevel) {
  EngineNoteSynth synth;
  synth.SetParams(Running(6000.0f));
  const float open = Rms(RenderSeconds(synth, 0.3f));
  EngineNoteParams shifting = Running(6000.0f);
  shifting.isShifting = true;
  synth.SetParams(shifting);
  // Gives the dip time to take hold, so the level is measured after the transition.
  RenderSeconds(synth, 0.1f);
  EXPECT_LT(Rms(RenderSeconds(synth, 0.1f)), 0.5f * open);
}

// Loudness in 5 ms windows: how far it swings from loudest to quietest.
float LoudnessSwing(float rpm) {
  EngineNoteSynth synth;
  synth.SetParams(Running(rpm));
  RenderSeconds(synth, 0.3f);
  const std::vector<float> samples = RenderSeconds(synth, 0.5f);
  float low = 1e9f, high = 0.0f;
  // 240 samples are 5 ms at 48 kHz, so half a second gives 100 windows. The condition leaves out a
  // last window that would run past the end.
  for (std::size_t at = 0; at + 240 <= samples.size(); at += 240) {
    const float rms = Rms(std::span(samples).subspan(at, 240));
    low = std::min(low, rms);
    high = std::max(high, rms);
  }
  return high / low;
}

TEST(EngineNote, LimiterBouncesTheNoteAtTheLimit) {
  // A ratio of two swings, since even a steady note varies between such short windows as its
  // firings come and go.
  EXPECT_GT(LoudnessSwing(11000.0f), 1.5f * LoudnessSwing(9500.0f));
}

TEST(EngineNote, IdleFlickerBecomesASteadyIdle) {
  EngineNoteSynth synth;
  std::vector<float> block(kFrameSamples);
  float low = 1e9f, high = -1e9f;
  double sum = 0.0;
  int measured = 0;
  for (int frame = 0; frame < 180; ++frame) {
    // Alternates between two readings whose mean is 834.5, the value the smoothed rpm is expected
    // to settle around.
    synth.SetParams(Running(frame % 2 == 0 ? 800.0f : 869.0f));
    synth.Render(block.data(), kFrameSamples);
    if (frame < 60) continue;  // settle
    // A one-pole is monotonic within a block, so its extremes fall on block ends.
    low = std::min(low, synth.smoothedRpm());
    high = std::max(high, synth.smoothedRpm());
    sum += synth.smoothedRpm();
    ++measured;
  }
  // 15% of 69 is 10.35 rpm, the widest ripple allowed after the first 60 blocks.
  EXPECT_LT(high - low, 0.15f * 69.0f) << "the input flickers over 69 rpm";
  EXPECT_NEAR(sum / measured, 834.5, 3.0);
  EXPECT_LT(synth.load(), 0.3f) << "a flickering idle is not the throttle opening";
}

TEST(EngineNote, StoppedNoteFadesToSilence) {
  EngineNoteSynth synth;
  synth.SetParams(Running(3000.0f));
  RenderSeconds(synth, 0.1f);
  synth.SetParams(EngineNoteParams{});
  const std::vector<float> fading = RenderSeconds(synth, 0.3f);
  EXPECT_LT(MaxStep(fading), 0.2f);
  // The last 4800 samples are the final 0.1 s of 0.3 s, so the fade has to finish within 0.2 s.
  EXPECT_LT(testing::Peak(std::span(fading).last(4800)), 1e-3f);
  EXPECT_TRUE(synth.silent());
}

TEST(EngineNote, AnyInputGivesBoundedFiniteSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const auto with = [](float rpm, auto change) {
    EngineNoteParams params = Running(rpm);
    change(params);
    return params;
  };
  struct Case {
    const char* what;
    EngineNoteParams params;
  };
  const Case cases[] = {
      {"NaN rpm", Running(nan)},
      {"+inf rpm", Running(inf)},
      {"-inf rpm", Running(-inf)},
      {"negative rpm", Running(-5000.0f)},
      {"huge rpm", Running(1e30f)},
      {"NaN range", with(5000.0f, [&](auto& p) { p.minRpm = p.maxRpm = nan; })},
      {"inverted range", with(5000.0f, [](auto& p) { p.minRpm = 9000.0f, p.maxRpm = 100.0f; })},
      {"NaN limit", with(10900.0f, [&](auto& p) { p.rpmLimit = nan; })},
      {"limit below idle", with(900.0f, [](auto& p) { p.rpmLimit = -1.0f; })},
      {"wild pedal and volume", with(11000.0f, [&](auto& p) { p.gasPedal = inf, p.volume = 1e9f; })},
      {"NaN pedal and volume", with(7000.0f, [&](auto& p) { p.gasPedal = nan, p.volume = nan; })},
      {"no cylinders", with(7000.0f, [](auto& p) { p.voice.cylinders = 0; })},
      {"angles out of order", with(7000.0f, [](auto& p) { p.voice.firingAngles = {0, 500, 100, 700}; })},
      {"NaN exhaust", with(7000.0f, [&](auto& p) { p.voice.exhaustLength = nan, p.voice.bodyResonance = inf; })},
  };
  for (const Case& test : cases) {
    EngineNoteSynth synth;
    // Each case starts on a fresh synth that is already sounding, so the bad values meet live
    // state. A NaN that got into that state could linger in later samples, which is why a long
    // stretch is checked.
    synth.SetParams(Running(4000.0f));
    RenderSeconds(synth, 0.05f);
    synth.SetParams(test.params);
    for (float sample : RenderSeconds(synth, 0.3f)) {
      ASSERT_TRUE(std::isfinite(sample)) << test.what;
      ASSERT_LE(std::fabs(sample), 1.0f) << test.what;
    }
    EXPECT_TRUE(std::isfinite(synth.smoothedRpm())) << test.what;
    // A NaN fails both comparisons, and the bounds hold even where the case's own rpm range is NaN
    // or inverted.
    EXPECT_GE(synth.smoothedRpm(), 100.0f) << test.what;
    EXPECT_LE(synth.smoothedRpm(), 20000.0f) << test.what;
  }
}

TEST(EngineNote, RpmOutsideTheRangeClampsToIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN has no order, so its result must be chosen: it goes to the bottom of the range, like the
  // negative values, and not to the redline. Equality is exact because a clamped value is the
  // bound itself.
  const struct {
    float rpm;
    float expected;
  } cases[] = {{nan, 800.0f}, {-inf, 800.0f}, {-3.0f, 800.0f}, {inf, 11000.0f}, {20000.0f, 11000.0f}};
  for (const auto& test : cases) EXPECT_EQ(Sanitized(Running(test.rpm)).rpm, test.expected) << test.rpm;
}

}  // namespace
}  // namespace redline::render
