/*
 * Checks the clip synthesiser directly on its sample buffers, with no mixer or audio device in
 * between. Each test builds a ClipSynth at 48 kHz, asks Get for a clip by name and length in
 * seconds, and looks at the buffer it gets back by reference. A zero, negative or NaN length falls
 * back to the name's default, and buffers are kept for the next request. Unknown names still give
 * sound and leave a warning in the log.
 */
#include "render/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "tests/render/audio/signal_probe.h"

namespace redline::render {
namespace {

constexpr float kRate = 48000.0f;

TEST(ClipSynth, EveryNamedClipIsAudibleBoundedAndClickFreeAtItsEdges) {
  ClipSynth clips(kRate);
  for (const char* name : {"tuning_part", "coin", "button_click", "upgrade", "gear_shift", "race_start",
                           "win", "lose", "whoosh"}) {
    ASSERT_TRUE(ClipSynth::IsKnown(name)) << name;
    const ClipBuffer& clip = clips.Get(AudioClip{name, 0.0f});
    ASSERT_EQ(clip.samples.size(), std::size_t(std::lround(ClipSynth::DefaultSeconds(name) * kRate))) << name;
    for (float sample : clip.samples) ASSERT_TRUE(std::isfinite(sample)) << name;
    EXPECT_GT(testing::Rms(clip.samples), 0.01f) << name;
    EXPECT_LE(testing::Peak(clip.samples), 1.0f) << name;
    // A first and last sample near zero let the clip start from silence and end in it without a
    // step, which would be heard as a click.
    EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f) << name;
    EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f) << name;
  }
}

TEST(ClipSynth, LengthComesFromTheClipOrTheNamesDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float coinDefault = ClipSynth::DefaultSeconds("coin");
  // Plain names in the table: an array of AudioClips built from calls that
  // may throw trips g++'s -Wmaybe-uninitialized at -O3.
  const struct {
    const char* name;
    float length;
    float seconds;
  } cases[] = {
      {"tuning_part", 0.6f, 0.6f},   {"coin", 1.5f, 1.5f},
      {"coin", 0.0f, coinDefault},   {"coin", -2.0f, coinDefault},
      {"coin", nan, coinDefault},    {"whoosh", 1e9f, ClipSynth::kMaxSeconds},
  };
  ClipSynth clips(kRate);
  for (const auto& test : cases)
    EXPECT_EQ(clips.Get(AudioClip{test.name, test.length}).samples.size(),
              std::size_t(std::lround(test.seconds * kRate)))
        << test.name << " " << test.length;
}

TEST(ClipSynth, RendersEachClipOnce) {
  ClipSynth clips(kRate);
  const ClipBuffer& first = clips.Get({"coin", 0.0f});
  // Addresses are compared, not contents, since a second rendering of the same clip could hold
  // equal samples.
  EXPECT_EQ(&clips.Get({"coin", 0.0f}), &first);
  EXPECT_NE(&clips.Get({"coin", 0.8f}), &first);  // another length is another buffer
}

TEST(ClipSynth, UnknownClipPlaysABlipAndIsReportedOnceByName) {
  log::Capture capture;
  ClipSynth clips(kRate);
  const ClipBuffer& blip = clips.Get({"horn_honk", 0.0f});
  clips.Get({"horn_honk", 0.0f});
  clips.Get({"horn_honk", 0.3f});
  EXPECT_EQ(capture.CountAt(log::Level::Warning), 1);
  EXPECT_TRUE(capture.Contains("'horn_honk'"));
  // blip is read after two more Get calls, one of them for another length, so a buffer must not
  // move when others are added.
  EXPECT_GT(testing::Rms(blip.samples), 0.01f);
  EXPECT_LE(blip.samples.size(), std::size_t(0.2f * kRate));  // short and neutral

  clips.Get({"", 0.0f});
  EXPECT_EQ(capture.CountAt(log::Level::Warning), 2);  // each unknown name has its own line
}

}  // namespace
}  // namespace redline::render
