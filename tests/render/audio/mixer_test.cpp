/*
 * Feeds requests to mixers and checks the samples they render. The tests build mixers of their
 * own, ask for sounds through calls such as PlayOneShot, PlayCue, SetSource, SetEngineNote or
 * SetAmbience, and then pull frames. Rendering is what moves time on, so the frame counts decide
 * which part of a clip, ramp or fade an assertion sees. Many tests therefore throw away a first
 * stretch before they measure, and take exact zero as the proof that a sound has ended.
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
    // Fits centred sounds only: both channels must match exactly. A panned sound would fail here
    // and has to go through RenderStereo.
    EXPECT_EQ(stereo[2 * std::size_t(i)], stereo[2 * std::size_t(i) + 1]);
  }
  return left;
}

// Compares exactly, so the faint tail of an unfinished fade counts as sound. An empty buffer
// passes.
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
  // This is the clip's last frame, and the voice must be released by the same render that uses it
  // up, not by the next one.
  RenderLeft(mixer, 1);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, OneShotPlaysAtItsVolume) {
  Mixer quiet, half;
  quiet.PlayOneShot({"upgrade", 0.0f}, 0.2f);
  half.PlayOneShot({"upgrade", 0.0f}, 0.4f);
  const std::vector<float> a = RenderLeft(quiet, 4800);
  const std::vector<float> b = RenderLeft(half, 4800);
  // Without this floor two silent buffers would pass the loop below, since 0 is twice 0.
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
  // One uninterrupted render of 9000 frames is the reference. The other mixer renders 3000,
  // pauses, then renders 6000, and the joined halves must equal it exactly. So neither splitting
  // the render nor the 4321 paused frames may advance or disturb a voice.
  const std::vector<float> expected = RenderLeft(straight, 9000);

  Mixer paused;
  start(paused);
  std::vector<float> heard = RenderLeft(paused, 3000);
  paused.SetPaused(true);
  paused.PlayOneShot({"coin", 0.0f}, 1.0f);  // asked for while paused: dropped
  // Silence is required from the first paused frame, so a pause has no fade-out that would use up
  // part of the clip.
  EXPECT_TRUE(AllZero(RenderLeft(paused, 4321)));
  EXPECT_EQ(paused.VoiceClipNames(), std::vector<std::string>{"win"});
  paused.SetPaused(false);
  const std::vector<float> rest = RenderLeft(paused, 6000);
  heard.insert(heard.end(), rest.begin(), rest.end());
  EXPECT_EQ(heard, expected);
}

TEST(Mixer, VoiceCapDropsTheOldest) {
  Mixer mixer({.maxVoices = 3});
  // The four requests come before any rendering. The fourth exceeds the cap of 3, so "coin", the
  // first, gives way; the names are then expected oldest first.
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

  // The owner stays 7, so the mute is the one thing that changes. The clip must outlast both
  // renders, 9600 frames or 0.2 s, for there to be anything left to hear.
  mixer.SetSource(0, {.owner = 7, .muted = false});
  EXPECT_GT(testing::Rms(RenderLeft(mixer, 4800)), 0.01f);
}

TEST(Mixer, ReleasedChannelStopsItsSounds) {
  Mixer mixer;
  const AudioClip loop{"whoosh", 0.1f};
  mixer.SetSource(2, {.owner = 3, .clip = &loop, .playing = true, .loop = true});
  mixer.PlayOneShot({"win", 0.0f}, 1.0f, 2);
  RenderLeft(mixer, 1000);
  mixer.ReleaseChannel(2);
  // The level of these 512 frames is not checked, which leaves room for a fade. By their end both
  // the looping clip and the one-shot on channel 2 must be gone.
  RenderLeft(mixer, 512);
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_TRUE(AllZero(RenderLeft(mixer, 512)));
}

TEST(Mixer, SourceClipLoopsOrPlaysOnceAndStops) {
  const AudioClip clip{"whoosh", 0.1f};  // 4800 frames
  Mixer looping, once;
  // The later call that restarts `once` differs from this one only in playCount, 2 instead of 1;
  // that change is what marks a new Play.
  looping.SetSource(0, {.owner = 1, .clip = &clip, .playing = true, .loop = true, .playCount = 1});
  once.SetSource(0, {.owner = 1, .clip = &clip, .playing = true, .loop = false, .playCount = 1});
  RenderLeft(looping, 3 * 4800);
  RenderLeft(once, 3 * 4800);
  EXPECT_GT(testing::Rms(RenderLeft(looping, 4800)), 0.01f);
  EXPECT_TRUE(AllZero(RenderLeft(once, 4800)));

  // Play() again starts the once-through clip anew.
  once.SetSource(0, {.owner = 1, .clip = &clip, .playing = true, .loop = false, .playCount = 2});
  EXPECT_GT(testing::Rms(RenderLeft(once, 4800)), 0.01f);

  // Stop: a short fade, then silence.
  looping.SetSource(0, {.owner = 1, .clip = &clip, .playing = false, .loop = true, .playCount = 1});
  // The fade must finish within these 256 frames, about 5 ms, because the next render has to be
  // exactly zero.
  EXPECT_LT(testing::MaxStep(RenderLeft(looping, 256)), 0.2f);
  EXPECT_TRUE(AllZero(RenderLeft(looping, 4800)));
}

TEST(Mixer, CrowdedOutputStaysWithinFullScale) {
  Mixer mixer;
  mixer.SetEngineNote(Revving(11000.0f));
  for (int i = 0; i < 40; ++i) mixer.PlayOneShot({"race_start", 0.0f}, 1.0f);
  // Both polarities count, hence the absolute value; -1 dBFS is about 0.891 of full scale.
  for (float sample : RenderLeft(mixer, 48000)) ASSERT_LE(std::fabs(sample), Mixer::kCeiling) << "-1 dBFS";
}

// Left and right of `frames` rendered frames.
std::pair<std::vector<float>, std::vector<float>> RenderStereo(Mixer& mixer, int frames) {
  std::vector<float> stereo(2 * std::size_t(frames));
  mixer.Render(stereo.data(), frames);
  std::vector<float> left, right;
  for (int i = 0; i < frames; ++i) {
    left.push_back(stereo[2 * std::size_t(i)]);
    right.push_back(stereo[2 * std::size_t(i) + 1]);
  }
  return {left, right};
}

// Each kind of sound goes through its own bus under the master.
TEST(Mixer, EachSoundFollowsItsBusAndTheMaster) {
  enum class Sound { Engine, Cue, Ambience };
  struct Case {
    Sound sound;
    AudioBus silenced;
    bool heard;
  };
  // Each sound meets its own bus, then a foreign one, then the master. The foreign bus is the
  // control: the sound must stay audible there, which shows that silence in the other cases comes
  // from routing and not from a sound that never started. Ambience belongs to the Music bus.
  const Case cases[] = {
      {Sound::Engine, AudioBus::Engine, false},   {Sound::Engine, AudioBus::Effects, true},
      {Sound::Engine, AudioBus::Master, false},   {Sound::Cue, AudioBus::Effects, false},
      {Sound::Cue, AudioBus::Engine, true},       {Sound::Cue, AudioBus::Master, false},
      {Sound::Ambience, AudioBus::Music, false},  {Sound::Ambience, AudioBus::Effects, true},
      {Sound::Ambience, AudioBus::Master, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << "sound " << int(test.sound) << ", bus " << AudioBusName(test.silenced));
    Mixer mixer;
    mixer.SetBusVolume(test.silenced, 0.0f);
    if (test.sound == Sound::Engine) mixer.SetEngineNote(Revving(6000.0f));
    // A cue plays once, so it must still be sounding after the 4800 frames discarded below, or the
    // case that expects it to be heard would fail.
    if (test.sound == Sound::Cue) mixer.PlayCue("race_go");
    if (test.sound == Sound::Ambience) mixer.SetAmbience("ambience_garage");
    RenderLeft(mixer, 4800);  // the bus's ramp and the ambience's fade-in
    const float level = testing::Rms(RenderLeft(mixer, 9600));
    if (test.heard)
      EXPECT_GT(level, 1e-3f);
    else
      EXPECT_EQ(level, 0.0f);
  }
}

TEST(Mixer, HalfABusIsHalfTheLevel) {
  Mixer full, half;
  half.SetBusVolume(AudioBus::Effects, 0.5f);
  for (Mixer* mixer : {&full, &half}) mixer->PlayCue("upgrade");
  // Both mixers skip the same number of frames, which keeps the two buffers aligned for the
  // sample-by-sample comparison.
  RenderLeft(full, 256);
  RenderLeft(half, 256);  // past the ramp
  const std::vector<float> a = RenderLeft(full, 4800);
  const std::vector<float> b = RenderLeft(half, 4800);
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(b[i], 0.5f * a[i], 1e-6f) << i;
}

TEST(Mixer, TheSecondEngineIsPannedToItsSide) {
  Mixer mixer;
  EngineNoteParams rival = Revving(6000.0f);
  // Negative pan is to the left.
  rival.pan = -0.55f;
  mixer.SetEngineNote(rival, 1);
  RenderStereo(mixer, 2400);
  const auto [left, right] = RenderStereo(mixer, 24000);
  EXPECT_GT(testing::Rms(left), 2.0f * testing::Rms(right));
  EXPECT_GT(testing::Rms(right), 0.0f) << "panned, not moved to one speaker";
}

TEST(Mixer, AmbienceLoopsWithoutAClickAndFadesOutWhenCleared) {
  Mixer mixer;
  for (const char* name : {"ambience_garage", "ambience_race_0", "ambience_race_1", "ambience_race_2"}) {
    const std::vector<float>& loop = mixer.clips().Get({name, 0.0f}).samples;
    // Its end runs into its start no harder than it moves anywhere else.
    EXPECT_LE(std::fabs(loop.front() - loop.back()), testing::MaxStep(loop)) << name;
  }
  mixer.SetAmbience("ambience_race_1");
  const std::vector<float> looping = RenderLeft(mixer, 48000 * 10);  // past its 8 s loop point
  // The last second runs from 9 s to 10 s, inside the second pass of the 8 s loop, so sound here
  // proves that it went round.
  EXPECT_GT(testing::Rms(std::span(looping).last(48000)), 1e-3f);
  EXPECT_LT(testing::Peak(looping), 0.1f) << "quiet, under the effects";
  mixer.SetAmbience("ambience_garage");
  const float before = testing::MaxStep(looping);
  EXPECT_LE(testing::MaxStep(RenderLeft(mixer, 48000)), 1.5f * before) << "one crossfades into the other";
  mixer.SetAmbience("");
  RenderLeft(mixer, 48000 * 2);
  EXPECT_TRUE(AllZero(RenderLeft(mixer, 4800)));
}

TEST(Mixer, TheCueLogRecordsWhatStartedEvenWhilePaused) {
  Mixer mixer;
  mixer.PlayCue("tap");
  mixer.SetPaused(true);
  mixer.PlayCue("win");
  // The log is read before anything is rendered: it records the request, so an entry does not
  // prove that the cue was heard.
  EXPECT_EQ(std::vector<std::string>(mixer.cueLog().begin(), mixer.cueLog().end()),
            (std::vector<std::string>{"tap", "win"}));
  RenderLeft(mixer, 256);
  EXPECT_EQ(mixer.VoiceClipNames(), std::vector<std::string>{"tap"}) << "a paused mixer drops what it was asked";
}

TEST(Mixer, Int16OutputIsTheFloatOutputAtFullScale) {
  Mixer asFloat, asInt;
  // Rendering advances a mixer, so the same frames cannot be pulled twice; two mixers with equal
  // requests stand side by side instead.
  for (Mixer* mixer : {&asFloat, &asInt}) {
    mixer->SetEngineNote(Revving(7000.0f));
    mixer->PlayOneShot({"coin", 0.0f}, 1.0f);
  }
  std::vector<float> floats(2 * 3000);
  std::vector<std::int16_t> ints(2 * 3000);
  asFloat.Render(floats.data(), 3000);
  asInt.Render(ints.data(), 3000);
  // Rounding to the nearest integer is off by at most 0.5, and the extra 0.01 covers float error.
  // Plain truncation could be off by almost 1 and would fail.
  for (std::size_t i = 0; i < ints.size(); ++i) ASSERT_NEAR(ints[i], floats[i] * 32767.0f, 0.51f) << i;
}

}  // namespace
}  // namespace redline::render
