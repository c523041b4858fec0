// The screen flow of the game scene: the stage strip, the fresh-game gates
// of the boost offers, the boost bought through an advert and its
// indicator, the tuning screen's tip, the sound button and the interstitial
// requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/finger_controller.h"
#include "game/screens/ui_manager.h"
#include "tests/screens/result_stand.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

using Shows = std::vector<std::pair<std::string, std::string>>;

// False also when the object itself is on but a parent is off, so it answers whether the object's
// branch of the scene is up.
bool Active(DynoScene& scene, const std::string& name) {
  return scene.object(name).activeInHierarchy();
}

// On, whether or not its screen shows now (a result screen hides the garage's).
bool SetOn(DynoScene& scene, const std::string& name) {
  return scene.object(name).activeSelf();
}

UIManager& Screens(DynoScene& scene) {
  return *scene.object("UIManager").GetComponent<UIManager>();
}

// Left to right: previous, current and next stage. A side with no neighbour reads as an empty
// string.
std::vector<std::string> Strip(DynoScene& scene) {
  return {scene.text("StageText0").text, scene.text("StageText1").text, scene.text("StageText2").text};
}

struct StripCase {
  int progression;  // saved before the scene starts
  // The expected labels then run one stage ahead of the saved number.
  bool afterWin;    // the strip as a win shows it (the win not yet saved)
  std::vector<std::string> labels;
};

// A saved progression of p puts stage p + 1 in the middle, so 2 gives "2 -", "3", "- 4". A win
// counts one more: 3 reads as 4 and shows stage 5. With 4 the count reaches 5 and wraps to stage
// 1. Stage 1 has no left neighbour and stage 5 no right one.
TEST(ScreenFlow, TheStageStripShowsThePreviousCurrentAndNextStage) {
  const StripCase cases[] = {
      {0, false, {"", "1", "- 2"}},
      {2, false, {"2 -", "3", "- 4"}},
      {4, false, {"4 -", "5", ""}},
      {0, true, {"1 -", "2", "- 3"}},
      {3, true, {"4 -", "5", ""}},   // the win that completes the fourth stage
      {4, true, {"", "1", "- 2"}},   // the fifth win starts the next level
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.progression) + (c.afterWin ? " after a win" : ""));
    DynoSceneOptions options = ResultStand::ReturningPlayerWithPrize(500);
    // The number has to be in the store before the scene starts, so each case builds its own
    // scene. The lambda captures its own copy of the value.
    options.saved = [p = c.progression] { PreferenceStore::Instance().SetInt("PROGRESSION", p); };
    DynoScene scene(options);
    scene.Frame();
    if (c.afterWin) GlobalManager::WinLose(true);  // the race's end, raised as the race raises it
    EXPECT_EQ(Strip(scene), c.labels);
  }
}

// Runs on a fresh save, without the returning player option, as the offers would otherwise be open
// from the start. The first scene checks a loss followed by a win, the second a loss followed by a
// restart.
TEST(ScreenFlow, ALostFirstRaceLeavesTheBoostOffersHiddenUntilTheNextStartOrWin) {
  TempDir dir("redline-boost-gates");
  DynoSceneOptions options;
  options.realUi = true;
  options.saveFile = dir.File("save.db");
  {
    DynoScene fresh(options);
    fresh.Frame();
    EXPECT_FALSE(Active(fresh, "BoostStaminaOffer"));
    GlobalManager::WinLose(false);
    fresh.Frame();
    // The loss is already counted in the save, yet the offers stay hidden in the scene that is
    // running.
    EXPECT_EQ(fresh.store().GetInt("RACE_COUNT", 0), 1);
    EXPECT_FALSE(Active(fresh, "BoostStaminaOffer"));
    EXPECT_FALSE(Active(fresh, "BoostIncomeOffer"));
    GlobalManager::WinLose(true);
    fresh.Frame();
    // SetOn rather than Active: the win screen is up and hides the garage's screens, so Active
    // would be false even for an opened offer.
    EXPECT_TRUE(SetOn(fresh, "BoostStaminaOffer")) << "a win opens them";
    EXPECT_TRUE(SetOn(fresh, "BoostIncomeOffer"));
  }
  {
    // Lost once only: the next start opens them.
    TempDir other("redline-boost-gates-restart");
    // A separate save, because the one above already holds a win and could not show what a single
    // loss does.
    options.saveFile = other.File("save.db");
    { DynoScene lostOnce(options); lostOnce.Frame(); GlobalManager::WinLose(false); lostOnce.Frame(); }
    // The scene that lost was destroyed at the end of its own block, so this one starts from the
    // save it left.
    DynoScene restarted(options);
    restarted.Frame();
    EXPECT_TRUE(Active(restarted, "BoostStaminaOffer"));
    EXPECT_TRUE(Active(restarted, "BoostIncomeOffer"));
    EXPECT_TRUE(Active(restarted, "TuningButton"));
  }
}

TEST(ScreenFlow, ABoostBoughtThroughAnAdvertRunsItsIndicatorForThirtySecondsThenOffersItAgain) {
  ResultStand stand(500);
  DynoScene& scene = stand.scene();
  ASSERT_TRUE(Active(scene, "BoostStaminaOffer"));
  stand.Tap("BoostStaminaButton");
  EXPECT_EQ(stand.ads().shows, (Shows{{"rewarded rewarded-unit", "rv_boost"}}));
  EXPECT_TRUE(Active(scene, "BoostStaminaOffer")) << "nothing before the reward";
  // The reward is fired before the close. In the roulette's tests an advert closed first pays
  // nothing, even if a reward follows.
  stand.Reward();
  stand.Close();
  scene.Frame();
  EXPECT_EQ(scene.Count<Ecs::BoostUnlimitedStaminaState>(), 1u);
  EXPECT_FALSE(Active(scene, "BoostStaminaOffer"));
  ASSERT_TRUE(Active(scene, "BoostStaminaIndicator"));
  auto& indicator = *scene.object("BoostStaminaIndicator").GetComponent<RectMask2D>();
  // The padding's z grows as the time runs out. The check at half time expects about 45 after 15
  // s, or 3 a second, so one frame amounts to about 0.05.
  EXPECT_LT(indicator.padding.z, 0.1f) << "full, one frame into its 30 s";

  scene.Frame(15 * kFramesPerSecond);
  EXPECT_NEAR(indicator.padding.z, 45.0f, 1.0f) << "half empty after half the time";
  // A win while it runs leaves the running boost's offer hidden.
  GlobalManager::WinLose(true);
  scene.Frame();
  EXPECT_FALSE(SetOn(scene, "BoostStaminaOffer"));
  EXPECT_TRUE(SetOn(scene, "BoostIncomeOffer"));

  // With the frames already run this comes to just over 1800, the boost's 30 s at 60 frames a
  // second, so it has ended here.
  scene.Frame(15 * kFramesPerSecond);
  // The win screen is still open, so these checks read the objects' own switches. Active would
  // report false for both.
  EXPECT_FALSE(SetOn(scene, "BoostStaminaIndicator"));
  EXPECT_TRUE(SetOn(scene, "BoostStaminaOffer"));
  EXPECT_EQ(indicator.transform().localScale, Vector3(UIManager::kIndicatorSmallScale));
}

TEST(ScreenFlow, AnUnwatchedBoostAdvertLeavesTheOfferUp) {
  ResultStand stand(500);
  stand.Tap("BoostIncomeButton");
  // Closed with no reward fired before it, as when the player leaves the advert early.
  stand.Close();
  stand.scene().Frame();
  EXPECT_TRUE(Active(stand.scene(), "BoostIncomeOffer"));
  EXPECT_FALSE(Active(stand.scene(), "BoostIncomeIndicator"));
  EXPECT_EQ(stand.scene().Count<Ecs::BoostIncomeState>(), 0u);
}

TEST(ScreenFlow, TheTuningTipShowsOneSecondAfterTheFirstOpeningOnly) {
  DynoScene scene(ResultStand::ReturningPlayerWithPrize(500));
  scene.Frame();
  ASSERT_EQ(scene.store().GetInt("TUNING_OPEN", 0), 0);
  scene.Tap("TuningButton");
  // Opening counts as frame 0 of the delay: 58 frames later the finger must still be hidden, and
  // the two frames after that complete the second.
  scene.Frame(kFramesPerSecond - 2);  // the tap's second frame opened it
  EXPECT_FALSE(Active(scene, "TutorialFinger"));
  scene.Frame(2);
  ASSERT_TRUE(Active(scene, "TutorialFinger"));
  EXPECT_EQ(scene.object("TutorialFinger").transform().localPosition, Screens(scene).tipFingerPos);
  // The opening is recorded in the save by the time the tip shows, and the second opening below
  // finds it there.
  EXPECT_EQ(scene.store().GetInt("TUNING_OPEN", 0), 1);
  // Over the first part button.
  EXPECT_LT(glm::distance(ScreenCenter(scene.object("TutorialFinger")), ScreenCenter(scene.object("TunePart1Button"))),
            1.0f);
  scene.Frame(kFramesPerSecond);
  EXPECT_FALSE(Active(scene, "TutorialFinger")) << "one tap, then it hides";

  scene.Tap("TuningBackButton");
  scene.Tap("TuningButton");
  // Twice the tip's delay, so a tip wrongly shown again would have had time to appear.
  scene.Frame(2 * kFramesPerSecond);
  EXPECT_FALSE(Active(scene, "TutorialFinger"));
  EXPECT_EQ(scene.store().GetInt("TUNING_OPEN", 0), 1);
}

// A first visit left before its second is up keeps the tip for the next
// visit; the garage never gets the finger.
TEST(ScreenFlow, TheTuningTipOfAVisitLeftWithinItsSecondWaitsForTheNextVisit) {
  DynoScene scene(ResultStand::ReturningPlayerWithPrize(500));
  scene.Frame();
  scene.Tap("TuningButton");
  scene.Frame(kFramesPerSecond / 2);
  scene.Tap("TuningBackButton");
  scene.Frame(2 * kFramesPerSecond);
  EXPECT_FALSE(Active(scene, "TutorialFinger")) << "no finger over the garage";
  EXPECT_EQ(scene.store().GetInt("TUNING_OPEN", 0), 0) << "the tip is not spent";

  scene.Tap("TuningButton");
  scene.Frame(kFramesPerSecond - 2);
  EXPECT_FALSE(Active(scene, "TutorialFinger"));
  scene.Frame(2);
  EXPECT_TRUE(Active(scene, "TutorialFinger")) << "a second into the next visit";
  EXPECT_EQ(scene.store().GetInt("TUNING_OPEN", 0), 1);
  scene.Tap("TuningBackButton");  // while it taps
  EXPECT_FALSE(Active(scene, "TutorialFinger")) << "it leaves with the screen";
}

// The icon's sprite is the opposite of the current state: sound_off while the audio plays,
// sound_on while it is muted.
TEST(ScreenFlow, TheSoundButtonMutesAndUnmutesAndTheChoiceSurvivesARestart) {
  TempDir dir("redline-sound");
  DynoSceneOptions options = ResultStand::ReturningPlayerWithPrize(500);
  options.saveFile = dir.File("save.db");
  {
    DynoScene scene(options);
    scene.Frame();
    EXPECT_FALSE(scene.engine().audioPaused);
    EXPECT_EQ(scene.image("SoundIcon").sprite.name, "sound_off");
    scene.Tap("SoundButton");
    EXPECT_TRUE(scene.engine().audioPaused);
    // The default passed is the opposite of the expected value, here and after the second tap, so
    // a key that was never written fails the check.
    EXPECT_EQ(scene.store().GetInt("SOUND_ON", 1), 0);
    EXPECT_EQ(scene.image("SoundIcon").sprite.name, "sound_on");
    scene.Tap("SoundButton");
    EXPECT_FALSE(scene.engine().audioPaused) << "twice is back at the start";
    EXPECT_EQ(scene.store().GetInt("SOUND_ON", 0), 1);
    EXPECT_EQ(scene.image("SoundIcon").sprite.name, "sound_off");
    // A third tap leaves the sound muted for the restart, since the default state would prove
    // nothing about saving.
    scene.Tap("SoundButton");
  }
  DynoScene restarted(options);
  restarted.Frame();
  EXPECT_TRUE(restarted.engine().audioPaused) << "muted when it was left muted";
  EXPECT_EQ(restarted.image("SoundIcon").sprite.name, "sound_on");
}

TEST(ScreenFlow, TheTapHintPulsesUntilTheFirstPress) {
  DynoScene scene(ResultStand::ReturningPlayerWithPrize(500));
  scene.Frame(21);  // a third of the way up
  Transform& hint = scene.object("TapHint").transform();
  EXPECT_GT(hint.localScale.x, 1.1f);
  scene.Press();
  scene.Frame();
  EXPECT_FALSE(Active(scene, "TapHint"));
  EXPECT_FALSE(Screens(scene).isTutorActive);
}

TEST(ScreenFlow, ReturningToTheGarageAndOpeningTuningAskForTheirInterstitials) {
  // Pacing that lets every interstitial through, so each request shows.
  toolkit::AdsSettings pacing;
  pacing.useMinLevels = false;
  pacing.minPlaytimeToShowAd = 0;
  pacing.interstitialCD_aInter = -1;  // no cool-down, even right after start-up
  pacing.interstitialCD_aRewarded = -1;
  // The pacing goes in through the constructor because the settings are installed before the
  // toolkit starts.
  ResultStand stand(ResultStand::ReturningPlayerWithPrize(500), true, pacing);
  // The stand readies the rewarded unit only, so the interstitial's unit is added before the first
  // tap asks for one.
  stand.ads().readyUnits.insert("inter-unit");
  stand.Tap("TuningButton");
  stand.Tap("TuningBackButton");
  // The list is compared whole and in order: one interstitial for opening the tuning screen, one
  // for the way back, and no other advert.
  EXPECT_EQ(stand.ads().shows, (Shows{{"inter inter-unit", "open_tuning_menu"}, {"inter inter-unit", "return_to_menu"}}));
}

}  // namespace
}  // namespace redline::testing
