/*
 * Drives the mixer by frame count and checks what comes out: engine note, one-shot voices and
 * per-channel sources, mixed to interleaved stereo. Sound moves on only in Render, so the tests
 * issue requests, render an exact number of frames and then read the samples or the voice list.
 * Sounds that are dropped, released or stopped fade briefly, which is why a short render comes
 * before a check for silence. Where volume or sample format is at stake, two mixers get matching
 * requests and their outputs are compared sample by sample.
 */
#include "render/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/render/audio/signal_probe.h"

namespace redline::render {
namespace {

// Left channel of `frames` rendered frames.
std::vector<float> RenderLeft(Mixer& mixer, int frames) {
  std::vector<float> stereo(2 * std::size_t(frames));
  mixer.Render(stereo.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    left[std::size_t(i)] = stereo[2 * std::size_t(i)];
    // Both channels must be equal, which is what lets the tests look at the left one alone.
    EXPECT_EQ(stereo[2 * std::size_t(i)], stereo[2 * std::size_t(i) + 1]);
  }
  return left;
}

bool AllZero(const std::vector<float>& samples) {
  for (float s : samples)
    if (s != 0.0f) return false;
  return true;
}

EngineNoteParams Revving(float rpm) {
  EngineNoteParams note;
  note.running = true;
  note.rpm = rpm;
  return note;
}

TEST(Mixer, OneShotLastsExactlyItsClip) {
  Mixer mixer;
  mixer.PlayOneShot({"coin", 0.25f}, 1.0f);
  RenderLeft(mixer, 11999);  // 0.25 s at 48 kHz is 12000 frames
  EXPECT_EQ(mixer.activeVoices(), 1);
  RenderLeft(mixer, 1);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, OneShotPlaysAtItsVolume) {
  Mixer quiet, half;
  quiet.PlayOneShot({"upgrade", 0.0f}, 0.2f);
  half.PlayOneShot({"upgrade", 0.0f}, 0.4f);
  const std::vector<float> a = RenderLeft(quiet, 4800);
  const std::vector<float> b = RenderLeft(half, 4800);
  // Without this floor two silent buffers would pass, as zero is twice zero.
  ASSERT_GT(testing::Peak(a), 0.05f);
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(b[i], 2.0f * a[i], 1e-6f) << i;
}

TEST(Mixer, PauseSilencesAndResumesEveryVoiceWhereItStopped) {
  auto start = [](Mixer& mixer) {
    mixer.SetEngineNote(Revving(4000.0f));
    mixer.PlayOneShot({"win", 0.0f}, 0.8f);
  };
  Mixer straight;
  start(straight);
  // 9000 frames match the 3000 before and the 6000 after the pause below; the 4321 silent frames
  // in between must not move any voice on.
  const std::vector<float> expected = RenderLeft(straight, 9000);

  Mixer paused;
  start(paused);
  std::vector<float> heard = RenderLeft(paused, 3000);
  paused.SetPaused(true);
  paused.PlayOneShot({"coin", 0.0f}, 1.0f);  // asked for while paused: dropped
  EXPECT_TRUE(AllZero(RenderLeft(paused, 4321)));
  EXPECT_EQ(paused.VoiceClipNames(), std::vector<std::string>{"win"});
  paused.SetPaused(false);
  const std::vector<float> rest = RenderLeft(paused, 6000);
  heard.insert(heard.end(), rest.begin(), rest.end());
  EXPECT_EQ(heard, expected);
}

TEST(Mixer, VoiceCapDropsTheOldest) {
  Mixer mixer({.maxVoices = 3});
  for (const char* name : {"coin", "upgrade", "win", "lose"}) mixer.PlayOneShot({name, 0.0f}, 1.0f);
  const std::vector<float> samples = RenderLeft(mixer, 512);
  EXPECT_EQ(mixer.VoiceClipNames(), (std::vector<std::string>{"upgrade", "win", "lose"}));
  EXPECT_LT(testing::MaxStep(samples), 0.3f);  // the dropped one fades rather than cuts
}

TEST(Mixer, MutedChannelIsSilentAndUnmutingBringsItBack) {
  Mixer mixer;
  mixer.SetSource(0, {.owner = 7, .muted = true});
  mixer.PlayOneShot({"lose", 0.0f}, 1.0f, 0);
  EXPECT_TRUE(AllZero(RenderLeft(mixer, 4800)));
  EXPECT_EQ(mixer.activeVoices(), 1);  // still running underneath, as a muted source does

  mixer.SetSource(0, {.owner = 7, .muted = false});
  EXPECT_GT(testing::Rms(RenderLeft(mixer, 4800)), 0.01f);
}

TEST(Mixer, ReleasedChannelStopsItsSounds) {
  Mixer mixer;
  const AudioClip loop{"whoosh", 0.1f};
  // The source is handed the address of loop, so the clip is a named local that outlives the
  // renders.
  mixer.SetSource(2, {.owner = 3, .clip = &loop, .playing = true, .loop = true});
  mixer.PlayOneShot({"win", 0.0f}, 1.0f, 2);
  RenderLeft(mixer, 1000);
  mixer.ReleaseChannel(2);
  // 512 frames, about 11 ms, are the time the released sounds get to fade before they must be
  // gone.
  RenderLeft(mixer, 512);
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_TRUE(AllZero(RenderLeft(mixer, 512)));
}

TEST(Mixer, SourceClipLoopsOrPlaysOnceAndStops) {
  const AudioClip clip{"whoosh", 0.1f};  // 4800 frames
  Mixer looping, once;
  looping.SetSource(0, {.owner = 1, .clip = &clip, .playing = true, .loop = true, .playCount = 1});
  once.SetSource(0, {.owner = 1, .clip = &clip, .playing = true, .loop = false, .playCount = 1});
  // Three clip lengths take the looping source round three times and carry the other well past its
  // end.
  RenderLeft(looping, 3 * 4800);
  RenderLeft(once, 3 * 4800);
  EXPECT_GT(testing::Rms(RenderLeft(looping, 4800)), 0.01f);
  EXPECT_TRUE(AllZero(RenderLeft(once, 4800)));

  // Play() again starts the once-through clip anew.
  once.SetSource(0, {.owner = 1, .clip = &clip, .playing = true, .loop = false, .playCount = 2});
  // Only playCount differs from the earlier state, 2 instead of 1; that is how a new Play() is
  // told from the same one still being reported.
  EXPECT_GT(testing::Rms(RenderLeft(once, 4800)), 0.01f);

  // Stop: a short fade, then silence.
  looping.SetSource(0, {.owner = 1, .clip = &clip, .playing = false, .loop = true, .playCount = 1});
  EXPECT_LT(testing::MaxStep(RenderLeft(looping, 256)), 0.2f);
  EXPECT_TRUE(AllZero(RenderLeft(looping, 4800)));
}

TEST(Mixer, CrowdedOutputStaysWithinFullScale) {
  Mixer mixer;
  mixer.SetEngineNote(Revving(11000.0f));
  for (int i = 0; i < 40; ++i) mixer.PlayOneShot({"race_start", 0.0f}, 1.0f);
  for (float sample : RenderLeft(mixer, 48000)) ASSERT_LE(std::fabs(sample), 1.0f);
}

TEST(Mixer, Int16OutputIsTheFloatOutputAtFullScale) {
  Mixer asFloat, asInt;
  for (Mixer* mixer : {&asFloat, &asInt}) {
    mixer->SetEngineNote(Revving(7000.0f));
    mixer->PlayOneShot({"coin", 0.0f}, 1.0f);
  }
  std::vector<float> floats(2 * 3000);
  std::vector<std::int16_t> ints(2 * 3000);
  asFloat.Render(floats.data(), 3000);
  asInt.Render(ints.data(), 3000);
  // Rounding to a whole number is off by at most 0.5; the extra 0.01 is room for float error.
  for (std::size_t i = 0; i < ints.size(); ++i) ASSERT_NEAR(ints[i], floats[i] * 32767.0f, 0.51f) << i;
}

}  // namespace
}  // namespace redline::render
