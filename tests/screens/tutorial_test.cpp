// The tutorial on the game scene: when the gift is offered, the guided
// buttons stage by stage, what does not move it on, a lost first race
// ending it, and a restart in the middle.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/finger_controller.h"
#include "game/screens/tutorial_manager.h"
#include "tests/screens/result_stand.h"

namespace redline::testing {
namespace {

constexpr std::array<const char*, 4> kGuided = {"UpgradeStaminaButton", "UpgradePowerButton", "UpgradeIncomeButton",
                                                "RaceButton"};

bool Active(DynoScene& scene, const std::string& name) {
  return scene.object(name).activeInHierarchy();
}

// Which of the four guided buttons can be pressed, in their order.
std::array<bool, 4> Pressable(DynoScene& scene) {
  std::array<bool, 4> open{};
  for (std::size_t i = 0; i < kGuided.size(); ++i)
    open[i] = scene.object(kGuided[i]).GetComponent<Button>()->interactable;
  return open;
}

// The finger taps inside `button`, and the whole hand, drawn below the tap,
// stays above the advert banner's strip (the bottom 150 canvas units).
void ExpectFingerTaps(DynoScene& scene, const char* button) {
  const Rect target = scene.object(button).GetComponent<RectTransform>()->ScreenRect();
  const Vector2 tap = ScreenCenter(scene.object("TutorialFinger"));
  EXPECT_TRUE(tap.x > target.min.x && tap.x < target.max.x && tap.y > target.min.y && tap.y < target.max.y)
      << "the finger taps " << button;
  const float bannerTop = 150.0f * scene.object("Canvas").GetComponent<CanvasScaler>()->CurrentScaleFactor();
  EXPECT_GE(scene.object("TutorialFingerHand").GetComponent<RectTransform>()->ScreenRect().min.y,
            bannerTop - 0.5f)
      << "the hand on " << button << " reaches under the banner";
}

int SavedStage(DynoScene& scene) {
  return scene.store().GetInt("TUTOR_STATE", -1);
}

// A fresh save holding `money` (written visibly: the shipped start money
// would decide the gift's timing otherwise).
DynoSceneOptions FreshWith(int money, bool wholeGame = false) {
  DynoSceneOptions options = wholeGame ? ShippedGame() : DynoSceneOptions{};
  options.realUi = true;
  options.money = money;
  return options;
}

// Frames until the gift shows, at most `limit` seconds; the seconds it took.
double SecondsUntilTheGift(DynoScene& scene, double limit, double pressAt = -1.0) {
  for (int frame = 0; frame < limit * kFramesPerSecond; ++frame) {
    const double now = frame / double(kFramesPerSecond);
    if (pressAt >= 0.0 && frame == int(pressAt * kFramesPerSecond)) scene.Press();
    if (pressAt >= 0.0 && frame == int(pressAt * kFramesPerSecond) + 1) scene.Release();
    scene.Frame();
    if (Active(scene, "StartMoneyOffer")) return now;
  }
  return -1.0;
}

TEST(Tutorial, AFreshGameWithTwentyFiveOrMoreIsOfferedTheGiftAtOnce) {
  DynoScene scene(FreshWith(25));
  scene.Frame();
  EXPECT_TRUE(Active(scene, "StartMoneyOffer"));
  EXPECT_TRUE(Active(scene, "TutorialBackdrop"));
  EXPECT_TRUE(Active(scene, "TutorialFinger"));
  EXPECT_EQ(Pressable(scene), (std::array<bool, 4>{false, false, false, false})) << "all closed until the gift";
  EXPECT_FALSE(Active(scene, "TuningButton"));
}

TEST(Tutorial, TheGiftPanelHidesTheHintAndTheStageStripBehindIt) {
  DynoScene scene(FreshWith(25));
  scene.Frame();
  ASSERT_TRUE(Active(scene, "StartMoneyOffer"));
  GameObject& panel = scene.object("StartMoneyPanel");
  EXPECT_FLOAT_EQ(panel.GetComponent<Image>()->color.a * GroupAlpha(panel), 1.0f)
      << "nothing shows through it";
  const Rect gift = panel.GetComponent<RectTransform>()->ScreenRect();
  for (const char* behind : {"TapHintLabel", "StageStrip"}) {
    ASSERT_TRUE(Active(scene, behind));
    const Rect box = scene.object(behind).GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(box.min.x < gift.max.x && box.max.x > gift.min.x && box.min.y < gift.max.y &&
                box.max.y > gift.min.y)
        << behind << " lies behind the gift panel";
  }
}

TEST(Tutorial, WithLessTheGiftComesAfterFourteenAndAHalfIdleSecondsAndAPressRestartsTheCountdown) {
  {
    DynoScene idle(FreshWith(24));
    EXPECT_NEAR(SecondsUntilTheGift(idle, 30.0), 14.5, 1.5 / kFramesPerSecond);
  }
  {
    DynoScene pressed(FreshWith(24));
    // A press over the bike revs it, but a 24-coin wallet stays short of 25
    // for the few ticks of that frame (the income is 1 a tick).
    EXPECT_NEAR(SecondsUntilTheGift(pressed, 30.0, 10.0), 24.5, 1.5 / kFramesPerSecond);
  }
}

TEST(Tutorial, TheGiftThenEachUpgradeOpensOnlyTheNextButtonAndOtherPurchasesDoNothing) {
  ResultStand stand(FreshWith(10000, /*wholeGame=*/true));  // money for the first level of each upgrade
  DynoScene& scene = stand.scene();
  stand.Tap("StartMoneyButton");
  EXPECT_EQ(SavedStage(scene), 0);
  EXPECT_FALSE(Active(scene, "StartMoneyOffer"));
  EXPECT_EQ(Pressable(scene), (std::array<bool, 4>{true, false, false, false}));

  // Power bought some other way during the stamina stage changes nothing.
  GlobalManager::BuyUpgrade(GlobalManager::UpgradeType::Power);
  scene.Frame();
  EXPECT_EQ(SavedStage(scene), 0);
  EXPECT_EQ(Pressable(scene), (std::array<bool, 4>{true, false, false, false}));

  const std::array<std::array<bool, 4>, 3> after = {{
      {false, true, false, false},
      {false, false, true, false},
      {false, false, false, true},
  }};
  for (std::size_t stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(kGuided[stage]);
    stand.Tap(kGuided[stage]);
    scene.Frame();
    EXPECT_EQ(SavedStage(scene), int(stage) + 1);
    EXPECT_EQ(Pressable(scene), after[stage]);
    EXPECT_TRUE(Active(scene, "TutorialFinger"));
    ExpectFingerTaps(scene, kGuided[stage + 1]);
  }
}

TEST(Tutorial, ALostFirstRaceEndsTheTutorialAfterItsMoneyIsTaken) {
  DynoSceneOptions options = FreshWith(10000, /*wholeGame=*/true);
  // A first race the tutorial's three upgrades cannot win (the shipped one
  // demands 2 and is won; the demo player's test plays that).
  options.settings.upgradesNeedToWin[0] = 11;
  ResultStand stand(options);
  DynoScene& scene = stand.scene();
  stand.Tap("StartMoneyButton");
  for (std::size_t stage = 0; stage < 3; ++stage) stand.Tap(kGuided[stage]);
  ASSERT_EQ(SavedStage(scene), 3);
  stand.Tap("RaceButton");
  scene.Frame(20 * kFramesPerSecond);  // three upgrades lose the first race
  ASSERT_TRUE(Active(scene, "LoseScreen"));
  EXPECT_TRUE(scene.object("TuningButton").activeSelf()) << "shown for when the garage is back";
  EXPECT_FALSE(Active(scene, "TutorialBackdrop"));
  EXPECT_EQ(Pressable(scene), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(SavedStage(scene), 3) << "not before the money is taken";

  stand.WaitForButtons();
  stand.Tap("LoseClaimButton");
  scene.Frame(int(1.3 * kFramesPerSecond));
  EXPECT_EQ(SavedStage(scene), 3);
  scene.Frame(int(0.2 * kFramesPerSecond));
  EXPECT_EQ(SavedStage(scene), 4);
  EXPECT_TRUE(Active(scene, "TutorialFinger")) << "one tap on the tuning button";
  EXPECT_LT(glm::distance(ScreenCenter(scene.object("TutorialFinger")), ScreenCenter(scene.object("TuningButton"))),
            1.0f);
  scene.Frame();
  EXPECT_EQ(scene.engine().scene().Find("TutorialManager"), nullptr) << "it removed itself";
}

struct RestartCase {
  int stage;
  std::array<bool, 4> pressable;
  bool tutorialLives;
  bool fingerShows;
};

TEST(Tutorial, ARestartResumesTheSavedStage) {
  const RestartCase cases[] = {
      {2, {false, false, true, false}, true, true},
      {3, {false, false, false, true}, true, true},
      {4, {true, true, true, true}, false, false},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.stage);
    DynoSceneOptions options;
    options.realUi = true;
    options.saved = [stage = c.stage] {
      while (GlobalManager::GetTutorialState() < stage) GlobalManager::SetTutorialStateDone();
    };
    DynoScene scene(options);
    scene.Frame(2);
    EXPECT_EQ(Pressable(scene), c.pressable);
    EXPECT_EQ(scene.engine().scene().Find("TutorialManager") != nullptr, c.tutorialLives);
    EXPECT_EQ(Active(scene, "TutorialFinger"), c.fingerShows);
    EXPECT_FALSE(Active(scene, "StartMoneyOffer"));
    if (c.fingerShows) {
      ExpectFingerTaps(scene, kGuided[c.stage]);
    }
  }
}

TEST(Tutorial, TheFingerOnEachCardKeepsItsHandAboveTheBannerInEveryWindow) {
  const Vector2 sizes[] = {{540.0f, 960.0f}, {1280.0f, 720.0f}, {880.0f, 495.0f}, {540.0f, 1020.0f}};
  for (Vector2 size : sizes) {
    for (int stage = 0; stage < 3; ++stage) {
      SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + " at stage " +
                   std::to_string(stage));
      DynoSceneOptions options;
      options.realUi = true;
      options.saved = [stage] {
        while (GlobalManager::GetTutorialState() < stage) GlobalManager::SetTutorialStateDone();
      };
      DynoScene scene(options);
      scene.engine().input().screenSize = size;
      scene.Frame(2);
      ASSERT_TRUE(Active(scene, "TutorialFinger"));
      ExpectFingerTaps(scene, kGuided[stage]);
    }
  }
}

// What a card shows: faded or not, its price row (sign and price) or a lock.
struct CardLook {
  bool faded, priceShown, lockShown;
  bool operator==(const CardLook&) const = default;
};

CardLook LookOf(DynoScene& scene, const std::string& kind) {
  const float alpha = GroupAlpha(scene.object("Upgrade" + kind + "Button"));
  return {alpha < 1.0f, Active(scene, kind + "CostText") && Active(scene, kind + "AdImage"),
          Active(scene, kind + "Lock")};
}

TEST(Tutorial, ClosedCardsLookClosedAndInviteNoPurchase) {
  constexpr CardLook kOpen{false, true, false};
  constexpr CardLook kClosed{true, false, true};
  {
    // An empty wallet: every card would read "FREE" with the advert sign.
    DynoScene scene(FreshWith(0, /*wholeGame=*/true));
    scene.Frame(2);
    for (const char* kind : {"Stamina", "Power", "Income"}) EXPECT_EQ(LookOf(scene, kind), kClosed) << kind;

    scene.Frame(int(15.0 * kFramesPerSecond));
    ASSERT_TRUE(Active(scene, "StartMoneyOffer"));
    scene.Tap("StartMoneyButton");
    scene.Frame();
    EXPECT_EQ(LookOf(scene, "Stamina"), kOpen);
    EXPECT_EQ(LookOf(scene, "Power"), kClosed);
    EXPECT_EQ(LookOf(scene, "Income"), kClosed);
    scene.Tap("UpgradeStaminaButton");
    scene.Frame();
    EXPECT_EQ(LookOf(scene, "Stamina"), kClosed);
    EXPECT_EQ(LookOf(scene, "Power"), kOpen);
  }
  {
    DynoScene returning(ReturningPlayer(0));
    returning.Frame(2);
    for (const char* kind : {"Stamina", "Power", "Income"}) EXPECT_EQ(LookOf(returning, kind), kOpen) << kind;
  }
  // A level that cannot rise: not pressable, faded, and its "MAX" stays
  // where the price was, with no lock (it is sold out, not closed).
  DynoSceneOptions maxed = ReturningPlayer(0);
  maxed.saved = [] { GlobalManager::SaveBike({std::numeric_limits<int>::max(), 0, 0, 0, 0, 0}, {}); };
  DynoScene sold(maxed);
  sold.Frame(2);
  ASSERT_EQ(sold.text("StaminaCostText").text, "MAX");
  EXPECT_TRUE(GroupAlpha(sold.object("UpgradeStaminaButton")) < 1.0f);
  EXPECT_TRUE(Active(sold, "StaminaCostText"));
  EXPECT_FALSE(Active(sold, "StaminaAdImage"));
  EXPECT_FALSE(Active(sold, "StaminaLock"));
  EXPECT_EQ(LookOf(sold, "Power"), kOpen);
}

TEST(Tutorial, TheFingerTapsOnceAndHides) {
  DynoScene scene(FreshWith(25));
  scene.Frame();
  GameObject& finger = scene.object("TutorialFinger");
  ASSERT_TRUE(finger.activeInHierarchy());
  scene.Frame(int(0.3 * kFramesPerSecond));
  EXPECT_NEAR(scene.object("TutorialFingerHand").transform().localScale.x, FingerController::kPressedScale, 0.05f);
  scene.Frame(int(0.5 * kFramesPerSecond) - 2);
  EXPECT_TRUE(finger.activeInHierarchy()) << "fading";
  scene.Frame(2);
  EXPECT_FALSE(finger.activeInHierarchy()) << "hidden once the 0.8 s tap ends";
}

}  // namespace
}  // namespace redline::testing
