/*
 * Measures the engine note as a signal: its pitch, brightness, loudness and the steps between
 * neighbouring samples. Most checks set parameters, render a stretch that lets the synth settle
 * and then measure the next one, because rpm and level glide towards new values rather than jump.
 * The synth keeps its state between Render calls, so consecutive calls yield one continuous note
 * and the order of SetParams and rendering matters. The last tests feed in NaN, infinite and
 * contradictory values and check that neither the output nor the kept rpm is spoilt.
 */
#include "render/audio/engine_note_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/render/audio/signal_probe.h"

namespace redline::render {
namespace {

using testing::MaxStep;
using testing::PeakFrequency;
using testing::PowerAt;
using testing::Rms;

constexpr float kRate = 48000.0f;
constexpr int kFrameSamples = 800;  // 1/60 s

EngineNoteParams Running(float rpm) {
  EngineNoteParams params;
  params.running = true;
  params.rpm = rpm;
  return params;
}

std::vector<float> RenderSeconds(EngineNoteSynth& synth, float seconds) {
  std::vector<float> samples(std::size_t(seconds * kRate));
  synth.Render(samples.data(), int(samples.size()));
  return samples;
}

struct PitchCase {
  float rpm;
  int cylinders;
};

class EngineNotePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(EngineNotePitch, FundamentalIsTheFiringFrequency) {
  const auto [rpm, cylinders] = GetParam();
  EngineNoteSynth synth({.cylinders = cylinders});
  synth.SetParams(Running(rpm));
  // The first 0.2 s is thrown away so that the start of the note does not colour the spectrum.
  RenderSeconds(synth, 0.2f);
  const std::vector<float> samples = RenderSeconds(synth, 0.5f);

  // In a four-stroke engine a cylinder fires once in two turns of the crank, so 5000 rpm with 4
  // cylinders gives 5000 / 60 * 4 / 2, about 166.7 Hz, and with 2 cylinders about 83.3 Hz.
  const double firing = rpm / 60.0 * cylinders / 2.0;
  // The scan stops at 1.4 times the expected pitch, short of the second harmonic, so a stronger
  // harmonic cannot be taken for the fundamental.
  const double peak = PeakFrequency(samples, firing * 0.6, firing * 1.4, kRate);
  EXPECT_NEAR(peak, firing, firing * 0.02) << rpm << " rpm, " << cylinders << " cylinders";
  // Between the fundamental and its second harmonic there is only the noise floor.
  EXPECT_GT(PowerAt(samples, firing, kRate), 20.0 * PowerAt(samples, firing * 1.45, kRate));
}

INSTANTIATE_TEST_SUITE_P(Rpm, EngineNotePitch,
                         ::testing::Values(PitchCase{1200, 4}, PitchCase{5000, 4}, PitchCase{10000, 4},
                                           PitchCase{5000, 2}));

// Energy of harmonics 4..8 against the fundamental.
double Brightness(float rpm) {
  EngineNoteSynth synth;
  synth.SetParams(Running(rpm));
  RenderSeconds(synth, 0.2f);
  const std::vector<float> samples = RenderSeconds(synth, 0.5f);
  const double firing = EngineNoteSynth::FiringFrequency(rpm, 4);
  double upper = 0.0;
  for (int k = 4; k <= 8; ++k) upper += PowerAt(samples, firing * k, kRate);
  // Dividing by the fundamental takes overall loudness out, so a note that is merely louder at
  // high rpm does not count as brighter.
  return upper / PowerAt(samples, firing, kRate);
}

TEST(EngineNote, HighRpmSoundsBrighterThanIdle) {
  EXPECT_GT(Brightness(9000.0f), 4.0 * Brightness(1500.0f));
}

TEST(EngineNote, IdleFlickerBecomesASteadyIdle) {
  EngineNoteSynth synth;
  std::vector<float> block(kFrameSamples);
  float low = 1e9f, high = -1e9f;
  double sum = 0.0;
  int measured = 0;
  for (int frame = 0; frame < 180; ++frame) {
    // The target alternates from frame to frame between 800 and 869, whose mean is 834.5. Leaving
    // out the first 60 of 180 frames keeps 120, as many low as high.
    synth.SetParams(Running(frame % 2 == 0 ? 800.0f : 869.0f));
    synth.Render(block.data(), kFrameSamples);
    if (frame < 60) continue;  // settle
    // A one-pole is monotonic within a block, so its extremes fall on block ends.
    low = std::min(low, synth.smoothedRpm());
    high = std::max(high, synth.smoothedRpm());
    sum += synth.smoothedRpm();
    ++measured;
  }
  // The limit is 15% of the flicker, 0.15 * 69 or about 10.35 rpm.
  EXPECT_LT(high - low, 0.15f * 69.0f) << "the input flickers over 69 rpm";
  EXPECT_NEAR(sum / measured, 834.5, 3.0);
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
  // Both stretches are joined so that MaxStep also sees the step across the moment the rpm
  // changed.
  samples.insert(samples.end(), rising.begin(), rising.end());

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
  // 240 samples are 5 ms at 48 kHz, so half a second gives 100 windows; the condition keeps a
  // last, shorter window out.
  for (std::size_t at = 0; at + 240 <= samples.size(); at += 240) {
    const float rms = Rms(std::span(samples).subspan(at, 240));
    low = std::min(low, rms);
    high = std::max(high, rms);
  }
  return high / low;
}

TEST(EngineNote, LimiterBouncesTheNoteAtTheLimit) {
  // A steady note swings a little too, since 5 ms does not hold a whole number of firing periods,
  // so the limit is judged against 9500 rpm and not against a fixed figure.
  EXPECT_GT(LoudnessSwing(11000.0f), 1.5f * LoudnessSwing(9500.0f));
}

TEST(EngineNote, StoppedNoteFadesToSilence) {
  EngineNoteSynth synth;
  synth.SetParams(Running(3000.0f));
  RenderSeconds(synth, 0.1f);
  synth.SetParams(EngineNoteParams{});
  const std::vector<float> fading = RenderSeconds(synth, 0.3f);
  EXPECT_LT(MaxStep(fading), 0.2f);
  EXPECT_LT(testing::Peak(std::span(fading).last(4800)), 1e-3f);
}

TEST(EngineNote, AnyInputGivesBoundedFiniteSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    EngineNoteParams params;
  };
  const Case cases[] = {
      {"NaN rpm", {.running = true, .rpm = nan}},
      {"+inf rpm", {.running = true, .rpm = inf}},
      {"-inf rpm", {.running = true, .rpm = -inf}},
      {"negative rpm", {.running = true, .rpm = -5000.0f}},
      {"huge rpm", {.running = true, .rpm = 1e30f}},
      {"NaN range", {.running = true, .rpm = 5000.0f, .minRpm = nan, .maxRpm = nan}},
      {"inverted range", {.running = true, .rpm = 5000.0f, .minRpm = 9000.0f, .maxRpm = 100.0f}},
      {"NaN limit", {.running = true, .rpm = 10900.0f, .rpmLimit = nan}},
      {"limit below idle", {.running = true, .rpm = 900.0f, .rpmLimit = -1.0f}},
      {"wild pedal and volume", {.running = true, .rpm = 11000.0f, .gasPedal = inf, .volume = 1e9f}},
      {"NaN pedal and volume", {.running = true, .rpm = 7000.0f, .gasPedal = nan, .volume = nan}},
  };
  for (const Case& test : cases) {
    EngineNoteSynth synth;
    synth.SetParams(Running(4000.0f));
    RenderSeconds(synth, 0.05f);
    synth.SetParams(test.params);
    for (float sample : RenderSeconds(synth, 0.3f)) {
      ASSERT_TRUE(std::isfinite(sample)) << test.what;
      ASSERT_LE(std::fabs(sample), 1.0f) << test.what;
    }
    // The smoothed rpm carries over from block to block, so a NaN let into it would stay and spoil
    // the note even after good input returned.
    EXPECT_TRUE(std::isfinite(synth.smoothedRpm())) << test.what;
    EXPECT_GE(synth.smoothedRpm(), 100.0f) << test.what;
    EXPECT_LE(synth.smoothedRpm(), 20000.0f) << test.what;
  }
}

TEST(EngineNote, RpmOutsideTheRangeClampsToIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float rpm;
    float expected;
  } cases[] = {{nan, 800.0f}, {-inf, 800.0f}, {-3.0f, 800.0f}, {inf, 11000.0f}, {20000.0f, 11000.0f}};
  // NaN compares false with both bounds, so a plain clamp would let it through; it has to come out
  // as the lower bound, 800.
  for (const auto& test : cases) EXPECT_EQ(Sanitized(Running(test.rpm)).rpm, test.expected) << test.rpm;
}

}  // namespace
}  // namespace redline::render
