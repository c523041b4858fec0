/*
 * Checks how the state of a scene reaches the mixer. A test changes a generator, a source, the
 * global cues or the saved volumes, calls Update to hand that state over, and then renders to let
 * the mixer act on it. A change made after Update is not heard until the next one. The fixture's
 * generator is active from the start, so tests that expect exact silence from a source switch it
 * off first.
 */
#include "render/audio/scene_audio.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/audio_buses.h"
#include "engine/graphics/sound_cues.h"
#include "engine/runtime/engine.h"
#include "tests/render/audio/signal_probe.h"
#include "tests/support/temp_store.h"

namespace redline::render {
namespace {

// A scene with an engine-sound generator and an effects source, as the garage has.
class SceneAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.LoadScene("audio", [this](Scene& scene) {
      // The scene owns these objects and the fixture merely points at them, so fxObject and source
      // must not be used once a test has destroyed the object.
      generator = &scene.CreateObject("EngineSound").AddComponent<EngineSoundGenerator>();
      fxObject = &scene.CreateObject("FxTarget");
      source = &fxObject->AddComponent<AudioSource>();
    });
  }
  // Returns both channels interleaved, two floats per frame, so a peak or level taken from it
  // covers left and right together.
  std::vector<float> Render(int frames) {
    std::vector<float> stereo(2 * std::size_t(frames));
    mixer.Render(stereo.data(), frames);
    return stereo;
  }
  void Update(bool paused = false) { audio.Update(engine.scene(), paused); }

  Engine engine;
  Mixer mixer;
  // Must stay below `mixer`, which it is built from: members are constructed in the order they are
  // declared and destroyed in reverse.
  SceneAudio audio{mixer};
  EngineSoundGenerator* generator = nullptr;
  GameObject* fxObject = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SceneAudioTest, TakesTheSourcesOneShotsIntoTheMixer) {
  source->volume = 0.5f;
  source->PlayOneShot({"tuning_part", 0.6f});
  source->PlayOneShot({"coin", 0.0f}, 0.5f);
  Update();
  // If Update left the queue filled, the second Update would take the same two sounds again and
  // the final count would be 4 instead of 2.
  EXPECT_TRUE(source->oneShots().empty());
  Render(256);
  EXPECT_EQ(mixer.VoiceClipNames(), (std::vector<std::string>{"tuning_part", "coin"}));
  Update();
  Render(256);
  EXPECT_EQ(mixer.activeVoices(), 2);  // taken once, played once
}

TEST_F(SceneAudioTest, EngineNoteFollowsTheGeneratorsRpm) {
  generator->currentRpm = 5000.0f;
  generator->gasPedal = 0.7f;
  Update();
  Render(512);
  EXPECT_TRUE(mixer.engineNote().params().running);
  EXPECT_EQ(mixer.engineNote().params().rpm, 5000.0f);
  EXPECT_EQ(mixer.engineNote().params().gasPedal, 0.7f);
  EXPECT_NEAR(mixer.engineNote().smoothedRpm(), 5000.0f, 1.0f);

  generator->currentRpm = 9000.0f;
  Update();
  Render(48000 / 2);
  // params() holds the target and smoothedRpm() the value that approaches it. The first note must
  // be within 1 rpm after 512 frames, about 11 ms; the jump from 5000 to 9000 gets half a second
  // and a tolerance of 10.
  EXPECT_NEAR(mixer.engineNote().smoothedRpm(), 9000.0f, 10.0f);
}

TEST_F(SceneAudioTest, NoActiveGeneratorLetsTheNoteFadeOut) {
  Update();
  Render(512);
  generator->gameObject().SetActive(false);
  Update();
  Render(48000 / 4);
  EXPECT_FALSE(mixer.engineNote().params().running);
  // A small threshold rather than exact zero, as the note is fading out.
  EXPECT_LT(testing::Peak(Render(1024)), 1e-3f);
}

TEST_F(SceneAudioTest, MutedSourceIsSilent) {
  // Switched off before the first Update, so no engine note starts and the samples can be compared
  // with exact zero.
  generator->gameObject().SetActive(false);
  source->mute = true;
  source->PlayOneShot({"win", 0.0f});
  Update();
  for (float sample : Render(4800)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(SceneAudioTest, GlobalPauseSilencesAndDropsWhatWasAskedMeanwhile) {
  generator->gameObject().SetActive(false);
  Update(/*paused=*/true);
  source->PlayOneShot({"coin", 0.0f});
  Update(/*paused=*/true);
  // The queue must be emptied during the pause too; a sound left in it would start late, on
  // resuming.
  EXPECT_TRUE(source->oneShots().empty());
  for (float sample : Render(4800)) ASSERT_EQ(sample, 0.0f);
  Update(/*paused=*/false);
  Render(256);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(SceneAudioTest, InactiveOrDestroyedSourceStopsItsSounds) {
  source->PlayOneShot({"win", 0.0f});
  Update();
  Render(256);
  ASSERT_EQ(mixer.activeVoices(), 1);
  fxObject->SetActive(false);
  source->PlayOneShot({"coin", 0.0f});
  // One Update has two jobs here: stop the "win" already sounding and throw away the "coin" asked
  // for on the inactive object.
  Update();
  Render(512);
  EXPECT_EQ(mixer.activeVoices(), 0);
  EXPECT_TRUE(source->oneShots().empty());  // discarded, not saved for later

  fxObject->SetActive(true);
  source->PlayOneShot({"lose", 0.0f});
  Update();
  Render(256);
  ASSERT_EQ(mixer.activeVoices(), 1);
  engine.scene().Destroy(*fxObject);
  engine.Frame(1.0f / 60);
  Update();
  Render(512);
  EXPECT_EQ(mixer.activeVoices(), 0);
  // Silence is not enough: the channel the destroyed source held must be given back as well.
  EXPECT_EQ(audio.sourceChannelsInUse(), 0);
}

TEST_F(SceneAudioTest, PlayingSourceSoundsUntilStopped) {
  generator->gameObject().SetActive(false);
  source->clip = AudioClip{"whoosh", 0.2f};
  source->loop = true;
  source->Play();
  Update();
  Render(48000);  // five times round the loop
  EXPECT_GT(testing::Rms(Render(4800)), 0.01f);
  // After five whole passes of 9600 frames, the loop has been heard half way through its sixth, so
  // Stop interrupts it in mid-clip.
  source->Stop();
  Update();
  Render(512);
  for (float sample : Render(4800)) ASSERT_EQ(sample, 0.0f);
}

}  // namespace
}  // namespace redline::render

namespace redline::render {
namespace {

// A rival's generator sounds beside the leader's at its share of the
// leader's RPM, with its own voice, level and side; it goes with its object.
TEST_F(SceneAudioTest, AFollowingGeneratorIsTheSecondEngineAtItsShareOfTheLeadersRpm) {
  GameObject& rivalBike = engine.scene().CreateObject("EnemyRaceBike");
  auto& rival = rivalBike.AddComponent<EngineSoundGenerator>();
  rival.followsLeader = true;
  rival.rpmShare = 0.9f;
  rival.volume = 0.45f;
  rival.pan = -0.55f;
  rival.voice.cylinders = 1;
  rival.voice.firingAngles = {0.0f};
  rival.currentRpm = 800.0f;  // its own is not what it sounds at
  // The figures tell mistakes apart: the share of the leader's speed is 0.9 × 6000 = 5400, while
  // the rival's own speed would show as 800, or as 720 with the share applied.
  generator->currentRpm = 6000.0f;
  Update();
  Render(256);
  EXPECT_EQ(mixer.engineNote(0).params().rpm, 6000.0f);
  const EngineNoteParams& second = mixer.engineNote(1).params();
  EXPECT_TRUE(second.running);
  EXPECT_EQ(second.rpm, 5400.0f);
  EXPECT_EQ(second.volume, 0.45f);
  EXPECT_EQ(second.pan, -0.55f);
  EXPECT_EQ(second.voice.cylinders, 1);

  engine.scene().Destroy(rivalBike);
  engine.Frame(1.0f / 60.0f);
  Update();
  Render(256);
  // The second engine must be told to stop although its generator no longer exists, and the
  // leader's must run on undisturbed.
  EXPECT_FALSE(mixer.engineNote(1).params().running);
  EXPECT_TRUE(mixer.engineNote(0).params().running);
}

TEST_F(SceneAudioTest, TakesTheGamesCuesAndAmbience) {
  // The cues are shared by the whole process, so they are reset here against leftovers and again
  // at the end for the tests that follow.
  SoundCues::Global().Reset();
  PlaySound("purchase");
  SetAmbience("ambience_garage");
  Update();
  Render(256);
  EXPECT_EQ(std::vector<std::string>(mixer.cueLog().begin(), mixer.cueLog().end()),
            std::vector<std::string>{"purchase"});
  // The ambience was set as well, yet it appears neither among the voices nor in the cue log.
  EXPECT_EQ(mixer.VoiceClipNames(), std::vector<std::string>{"purchase"});
  EXPECT_TRUE(SoundCues::Global().TakePending().empty()) << "taken once";
  SoundCues::Global().Reset();
}

// The saved volumes reach the mixer, again whenever one is saved.
TEST_F(SceneAudioTest, TheBusesPlayAtTheirSavedVolumes) {
  // Must exist before the first save, as the last assertion reads the volume back from it.
  testing::TempStore store;
  SaveAudioBusVolume(AudioBus::Engine, 0);
  generator->currentRpm = 6000.0f;
  Update();
  // Discarded, so that the bus has finished its ramp before the level is compared with exact zero.
  Render(4800);
  EXPECT_EQ(testing::Rms(Render(4800)), 0.0f);
  SaveAudioBusVolume(AudioBus::Engine, 100);
  Update();
  Render(4800);
  EXPECT_GT(testing::Rms(Render(4800)), 1e-3f);
  SaveAudioBusVolume(AudioBus::Master, 0);
  Update();
  Render(4800);
  EXPECT_EQ(testing::Rms(Render(4800)), 0.0f);
  // The fallback of -1 differs from the saved 0, so a value that was never stored would fail.
  EXPECT_EQ(store.store().GetInt("VOLUME_MASTER", -1), 0);
}

}  // namespace
}  // namespace redline::render
