// The game's events on the shipped game scene, and the sounds the mixer
// starts for them: what each press, purchase, race and reward is heard as.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/sound_cues.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "game/world/event_components.h"
#include "game/race/rival_engine_sound.h"
#include "game/screens/ui_manager.h"
#include "game/world/bike.h"
#include "game/world/global_manager.h"
#include "render/audio/clip_synth.h"
#include "render/audio/mixer.h"
#include "render/audio/scene_audio.h"
#include "tests/race/race_game.h"

namespace redline::testing {
namespace {

using Heard = std::vector<std::string>;

// The shipped game with the sound's scene side run after every frame, as
// the window runs it, and the mixer rendering: its cue log is what started.
class Listening {
  struct FreshCues {  // before the scene is built: it sets the garage's ambience
    FreshCues() { SoundCues::Global().Reset(); }
  };

 public:
  explicit Listening(const SavedProgress& saved) : race_(saved), audio_(mixer_) {
    Engine& engine = race_.dyno().engine();
    // A frame's worth of sound pulled after each frame, as the device would.
    engine.render = [this, &engine] {
      audio_.Update(engine.scene(), false);
      mixer_.Render(samples_.data(), int(samples_.size() / 2));
    };
    race_.dyno().Frame(2);  // the garage settles
  }
  RaceGame& race() { return race_; }
  const render::Mixer& mixer() const { return mixer_; }
  DynoScene& dyno() { return race_.dyno(); }
  // What started since the last call.
  Heard Take() {
    Heard heard(mixer_.cueLog().begin() + std::ptrdiff_t(taken_), mixer_.cueLog().end());
    taken_ = mixer_.cueLog().size();
    return heard;
  }
  // A finger's tap on the button, and two frames for what it asked for.
  void Click(std::string_view button) {
    dyno().Tap(button);
    dyno().Frame(2);
  }

 private:
  FreshCues fresh_;
  RaceGame race_;
  render::Mixer mixer_;
  render::SceneAudio audio_;
  std::size_t taken_ = 0;
  std::vector<float> samples_ = std::vector<float>(2 * 800);
};

SavedProgress Winning() {
  SavedProgress saved;
  saved.aboveDemand = 5;
  return saved;
}
SavedProgress Losing() {
  SavedProgress saved;
  saved.aboveDemand = -1;
  return saved;
}

struct Case {
  const char* event;
  SavedProgress saved;
  int money;
  std::function<void(Listening&)> act;
  Heard heard;  // exactly, in order
};

class GameSounds : public ::testing::TestWithParam<Case> {};

TEST_P(GameSounds, EachEventIsHeard) {
  const Case& test = GetParam();
  Listening game(test.saved);
  game.dyno().moneyManager().money = test.money;
  game.Take();
  test.act(game);
  EXPECT_EQ(game.Take(), test.heard) << test.event;
}

const int kPart1 = 0;  // the first part button's position
std::string PartButtonName(int position) {
  return "TunePart" + std::to_string(position + 1) + "Button";
}

INSTANTIATE_TEST_SUITE_P(
    Events, GameSounds,
    ::testing::Values(
        Case{"a tap on an open button", {}, 0, [](Listening& g) { g.Click("TuningButton"); }, {"tap"}},
        Case{"a part bought",
             {},
             100000,
             [](Listening& g) {
               g.Click("TuningButton");
               g.Take();
               g.Click(PartButtonName(kPart1));
             },
             {"purchase", "part_fitted", "tap"}},
        Case{"a part the wallet cannot pay: only its refusal",
             {},
             0,
             [](Listening& g) {
               g.Click("TuningButton");
               g.Take();
               g.Click(PartButtonName(kPart1));
             },
             {"refused"}},
        Case{"an upgrade bought", {}, 100000, [](Listening& g) { g.Click("UpgradeStaminaButton"); },
             {"level_up", "tap"}},
        Case{"a boost starting and, 30 s later, ending",
             {},
             0,
             [](Listening& g) {
               UIManager& screens = *g.dyno().object("UIManager").GetComponent<UIManager>();
               screens.boostType = BoostType::UnlimitedStamina;
               screens.ActivateBoost();
               g.dyno().Frame(31 * 60);
             },
             {"boost_start", "boost_end"}},
        Case{"a race won",
             Winning(),
             0,
             [](Listening& g) { g.race().Race(); },
             {"countdown_beep", "countdown_beep", "countdown_beep", "race_go", "whoosh", "win"}},
        Case{"a race lost",
             Losing(),
             0,
             [](Listening& g) { g.race().Race(); },
             {"countdown_beep", "countdown_beep", "countdown_beep", "race_go", "whoosh", "lose"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(GameSoundsAfterARace, TheRouletteTicksAsTheArrowCrossesABandAndCollectedCoinsLand) {
  Listening game(Winning());
  game.race().Race();
  game.Take();
  game.dyno().Frame(120);  // the arrow swings over the dial and back once
  const Heard swinging = game.Take();
  EXPECT_GE(std::count(swinging.begin(), swinging.end(), "roulette_tick"), 6) << "4 bands, crossed there and back";
  EXPECT_EQ(std::count(swinging.begin(), swinging.end(), "roulette_tick"), std::ptrdiff_t(swinging.size()));

  game.Click("WinClaimButton");
  EXPECT_EQ(game.Take(), Heard{"tap"});
  game.Click("WinClaimButton");
  EXPECT_EQ(game.Take(), Heard{"refused"}) << "the collect is locked a moment after paying";
  game.dyno().Frame(60);  // the coins grow and fly to the wallet
  EXPECT_EQ(game.Take(), Heard{"coins_landing"}) << "one run of ticks, not one sound per coin";
}

TEST(GameSoundsAfterARace, TheFifthWinUnlocksTheNextBikeWithItsSound) {
  SavedProgress saved = Winning();
  saved.progression = RaceGame::Settings().winsToOpen - 1;
  Listening game(saved);
  game.race().Race();
  const Heard heard = game.Take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "bike_unlock"), heard.end());
}

TEST(GameSoundsAmbience, TheGarageAndEachRaceSettingHaveTheirOwn) {
  Listening game(Winning());
  EXPECT_EQ(SoundCues::Global().ambience(), "ambience_garage");
  game.race().RequestRace();
  game.dyno().Frame(2);
  EXPECT_EQ(SoundCues::Global().ambience(), "ambience_race_0") << "level 0 races on the first setting";
  game.race().Race();
  EXPECT_EQ(SoundCues::Global().ambience(), "ambience_garage");
}

// In the race the rival's engine sounds beside the player's, with its own
// voice, and goes with the race.
TEST(GameSoundsRace, TheRivalsEngineIsHeardBesideThePlayersAndGoesWithTheRace) {
  Listening game(Winning());
  game.race().RequestRace();
  game.dyno().Frame(10);
  const render::EngineNoteParams& rival = game.mixer().engineNote(1).params();
  ASSERT_TRUE(rival.running);
  const Ecs::GameComponent& shipped = game.race().game();
  const int enemy = GlobalManager::GetCurrentEnemy();
  EXPECT_EQ(rival.voice, shipped.bikes[std::size_t(enemy)]->engineVoice);
  EXPECT_LT(rival.volume, game.mixer().engineNote(0).params().volume);
  EXPECT_NE(rival.pan, 0.0f);
  EXPECT_NEAR(rival.rpm, game.mixer().engineNote(0).params().rpm * kRivalEngineRpmShare, 1.0f);
  game.race().Race();
  game.dyno().Frame(1);
  EXPECT_FALSE(game.mixer().engineNote(1).params().running);
  EXPECT_TRUE(game.mixer().engineNote(0).params().running);
}

// The bike on the dyno gives the engine its voice.
TEST(GameSoundsRace, ThePlayersEngineHasTheVoiceOfTheBikeOnTheDyno) {
  SavedProgress saved;
  saved.level = 3;
  saved.bike = 3;
  Listening game(saved);
  EXPECT_EQ(game.mixer().engineNote(0).params().voice.cylinders, 1) << "the supermoto's single";
  EXPECT_EQ(game.mixer().engineNote(0).params().voice, game.race().game().bikes[3]->engineVoice);
}

// On the shipped dyno: held at the top the limiter cuts the ignition in
// bursts; let go from there, the closed throttle pops on the way down.
TEST(GameSoundsDyno, TheLimiterStuttersAtTheTopAndLettingGoPops) {
  SoundCues::Global().Reset();
  DynoSceneOptions options = ReturningPlayer();
  // Stamina and power far enough up for the needle to reach the top.
  options.saved = [] {
    PreferenceStore::Instance().SetString(
        "Bike_0", R"({"upgrades":[30,30,0,0,0,0],"tunings":[false,false,false,false,false,false,false,false,false,false]})");
  };
  DynoScene dyno(options);
  render::Mixer mixer;
  render::SceneAudio audio(mixer);
  std::vector<float> samples(2 * 800);
  dyno.engine().render = [&] {
    audio.Update(dyno.engine().scene(), false);
    mixer.Render(samples.data(), 800);
  };
  dyno.Frame(2);
  dyno.AddRequest(Ecs::BoostUnlimitedStaminaState{.timer = 1e9f});
  dyno.Press();
  dyno.Frame(8 * 60);
  ASSERT_EQ(dyno.player().rpm, 11000) << "at the top";
  const render::EngineNoteSynth& note = mixer.engineNote(0);
  const std::int64_t cutAtTop = note.cutFirings();
  dyno.Frame(60);
  EXPECT_GT(note.cutFirings() - cutAtTop, 10) << "the limiter's bursts";
  EXPECT_GT(note.load(), 0.8f);
  const std::int64_t popsBefore = note.pops();
  dyno.Release();
  dyno.Frame(3 * 60);
  EXPECT_GT(note.pops() - popsBefore, 2) << "overrun pops";
  EXPECT_LT(note.load(), 0.3f);
}

// Every cue the game can ask for has a sound made for it, not the stand-in blip.
TEST(GameSoundsRecipes, EveryCueHasItsRecipe) {
  for (const char* cue : {"tap", "refused", "purchase", "part_fitted", "level_up", "coins_landing", "countdown_beep",
                          "race_go", "whoosh", "win", "lose", "roulette_tick", "bike_unlock", "gift", "boost_start",
                          "boost_end", "ambience_garage", "ambience_race_0", "ambience_race_1", "ambience_race_2"})
    EXPECT_TRUE(render::ClipSynth::IsKnown(cue)) << cue;
}

}  // namespace
}  // namespace redline::testing
