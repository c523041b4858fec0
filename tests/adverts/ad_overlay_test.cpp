// The advert overlay and the banner through real engine frames: what shows
// while the local network has an advert or a banner on screen, the close
// button's rules, taps through the event system, and the press blocking.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_raycast.h"
#include "tests/adverts/ad_overlay_fixture.h"

namespace redline::app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The canvas itself stays active throughout; only the overlay and the banner below it are
// switched. Adverts that are loaded but not shown must not bring up either.
TEST_F(AdOverlayTest, OneCanvasAboveTheGameHoldsTheOverlayAndTheBannerBothHiddenWithoutAdverts) {
  GameObject& root = Named("AdCanvas");
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(root.GetComponent<Canvas>()->sortingOrder, 1000);
  auto* scaler = root.GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080.0f, 1920.0f));
  EXPECT_FALSE(Active("AdOverlay")) << "hidden as soon as it is built";
  EXPECT_FALSE(Active("AdBanner"));

  InitializeAndLoad();
  Run(milliseconds(3000));
  EXPECT_FALSE(Active("AdOverlay"));
  EXPECT_FALSE(Active("AdBanner"));
  EXPECT_TRUE(Active("AdCanvas"));
}

// The countdown shows the remaining time rounded up to whole seconds: at 1001 ms, 3999 ms are left
// and it reads 4, while at 4000 ms exactly one second is left and it reads 1.
TEST_F(AdOverlayTest, RewardedAdvertCountsDownLocksItsCloseButtonAndGrantsTheRewardWhenItRanOut) {
  InitializeAndLoad();
  network.ShowRewardedAd(kRewardedUnit, "free_upgrade_rv");
  Step(milliseconds(16));
  ASSERT_TRUE(Active("AdOverlay"));
  EXPECT_EQ(TextOf("AdTitleText"), "Rewarded advert");
  EXPECT_EQ(TextOf("AdUnitText"), "rewarded-unit | free_upgrade_rv");

  // Time since the show -> what the countdown reads.
  const std::pair<int, const char*> countdown[] = {{16, "5"},   {1000, "4"}, {1001, "4"}, {2500, "3"},
                                                   {3968, "2"}, {4000, "1"}, {4999, "1"}};
  // The frame above already used 16 ms, so the first entry runs no time at all and each later one
  // runs just the difference.
  int elapsed = 16;
  for (const auto& [at, expected] : countdown) {
    Run(milliseconds(at - elapsed));
    elapsed = at;
    EXPECT_EQ(TextOf("AdCountdownText"), expected) << at << " ms after the show";
    EXPECT_FALSE(CloseButton().IsInteractable()) << at << " ms after the show";
    if (at == 3968) {
      Tap(CentreOf("AdCloseButton"));  // ends at 4000 ms
      // A tap takes two frames of 16 ms, which brings 3968 to 4000, so the next entry again needs
      // no extra time.
      elapsed += 32;
      EXPECT_TRUE(network.Showing().has_value()) << "a locked close button closed the advert";
    }
  }
  EXPECT_THAT(TakeCalls(), IsEmpty());
  // The last millisecond, from 4999 to 5000, ends the countdown.
  Step(milliseconds(1));
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardReceived rewarded-unit coins"))
      << "the reward arrives when the countdown runs out, not on the close";

  EXPECT_TRUE(Active("AdOverlay")) << "in the window the player closes it";
  EXPECT_EQ(TextOf("AdCountdownText"), "Reward granted");
  EXPECT_TRUE(CloseButton().IsInteractable());
  Tap(CentreOf("AdCloseButton"));
  EXPECT_FALSE(network.Showing().has_value());
  EXPECT_FALSE(Active("AdOverlay"));
  // The overlay disappears with the tap, but the hidden callback is recorded only after another
  // frame.
  Step(milliseconds(16));
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardedHidden rewarded-unit"));
}

TEST_F(AdOverlayTest, ClosingARewardedAdvertBeforeItsEndGrantsNothing) {
  InitializeAndLoad();
  network.ShowRewardedAd(kRewardedUnit, "rv_boost");
  Run(milliseconds(3000));
  // Clicks the button directly, without the event system, to show that the lock holds in the
  // button itself.
  CloseButton().Click();
  EXPECT_TRUE(network.Showing().has_value()) << "the button is locked until the countdown ran out";

  presenter->CloseAdvert();  // what the button would do if it were not locked
  EXPECT_FALSE(Active("AdOverlay")) << "hidden at once";
  // Runs to 9000 ms, well past the advert's 5000, so a reward still pending after the early close
  // would have been recorded.
  Run(milliseconds(6000));
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardedHidden rewarded-unit"));
}

TEST_F(AdOverlayTest, WithheldRewardIsNotAnnounced) {
  InitializeAndLoad();
  network.SetGrantReward(false);
  network.ShowRewardedAd(kRewardedUnit, "rv_boost");
  // Ends exactly when the countdown does. The button unlocks as usual, but the text stays empty
  // where a granted reward would be announced.
  Run(milliseconds(5000));
  ASSERT_TRUE(network.Showing()->countdownDone);
  EXPECT_EQ(TextOf("AdCountdownText"), "");
  EXPECT_TRUE(CloseButton().IsInteractable());
  network.SetGrantReward(true);  // decided when the countdown ran out
  Step(milliseconds(16));
  EXPECT_EQ(TextOf("AdCountdownText"), "");
  EXPECT_THAT(TakeCalls(), IsEmpty());
}

// An interstitial can be closed after 2000 ms although it lasts 5000, so its lock and its
// countdown are checked separately.
TEST_F(AdOverlayTest, InterstitialMayBeClosedAfterItsGrace) {
  InitializeAndLoad();
  network.ShowInterstitial(kInterUnit, "return_to_menu");
  Run(milliseconds(1000));
  EXPECT_EQ(TextOf("AdTitleText"), "Advert");
  EXPECT_EQ(TextOf("AdCountdownText"), "4");
  Tap(CentreOf("AdCloseButton"));
  EXPECT_TRUE(network.Showing().has_value()) << "closed within the grace";

  // The tap moved the time from 1000 to 1032 ms, so this stops one millisecond before the button
  // unlocks.
  Run(milliseconds(1999 - 1032));
  EXPECT_FALSE(CloseButton().IsInteractable()) << "at 1999 ms";
  Step(milliseconds(1));
  EXPECT_TRUE(CloseButton().IsInteractable()) << "at 2000 ms";
  EXPECT_EQ(TextOf("AdCountdownText"), "3") << "the countdown goes on";
  Tap(CentreOf("AdCloseButton"));
  EXPECT_FALSE(network.Showing().has_value());
  EXPECT_FALSE(Active("AdOverlay"));
  Step(milliseconds(16));
  EXPECT_THAT(TakeCalls(), ElementsAre("InterstitialHidden inter-unit"));
}

// Both kinds were loaded together by InitializeAndLoad, so each can be shown in turn. An advert
// must still be visible at 4999 ms and gone at 5000 without a tap.
TEST_F(AdOverlayTest, AdvertsThatCloseByThemselvesShowAndHideInStep) {
  // Overrides the fixture's setting, under which adverts wait for the player.
  network.SetAdvertsCloseByThemselves(true);  // headless
  InitializeAndLoad();
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    if (kind == AdKind::Rewarded)
      network.ShowRewardedAd(kRewardedUnit, "rv");
    else
      network.ShowInterstitial(kInterUnit, "inter");
    Step(milliseconds(16));
    EXPECT_TRUE(Active("AdOverlay")) << NameOf(kind);
    Run(milliseconds(4999 - 16));
    EXPECT_TRUE(Active("AdOverlay")) << NameOf(kind);
    Step(milliseconds(1));
    EXPECT_FALSE(Active("AdOverlay")) << NameOf(kind);
    EXPECT_FALSE(network.Showing().has_value());
    network.SetReadinessOverride(kind, true);  // the next show needs no new load
  }
}

TEST_F(AdOverlayTest, TappingTheAdvertClicksThroughOnce) {
  InitializeAndLoad();
  network.ShowInterstitial(kInterUnit, "return_to_menu");
  Step(milliseconds(16));
  Tap(CentreOf("AdBodyText"));  // a label on the poster: the poster takes the tap
  // One more frame after the release, so that a second click reported late would be caught as
  // well.
  Step(milliseconds(16));
  EXPECT_THAT(TakeCalls(), ElementsAre("InterstitialClicked inter-unit"));
  EXPECT_TRUE(Active("AdOverlay")) << "a click-through does not close the advert";
}

// A full-screen button of the game under the overlay.
class AdOverlayOverGameTest : public AdOverlayTest {
 protected:
  // The base constructor has already loaded the scene and built the overlay, so this canvas is the
  // newer one. The overlay therefore has to win by its sorting order and not by being added last.
  AdOverlayOverGameTest() {
    GameObject& canvas = ui::AddCanvas(engine.scene(), "GameCanvas");
    ui::AddButton(canvas, "GameButton", ui::Filling(), "").onClick += [this] { ++gameClicks; };
  }
  int gameClicks = 0;
};

TEST_F(AdOverlayOverGameTest, TheOverlayTakesEveryPressWhileAnAdvertShows) {
  InitializeAndLoad();
  // Points near three corners and one in the lower middle, to find gaps at the edges of the
  // overlay.
  const Vector2 points[] = {{1.0f, 1.0f}, {539.0f, 959.0f}, {270.0f, 100.0f}, {1.0f, 958.0f}};
  network.ShowRewardedAd(kRewardedUnit, "rv");
  Step(milliseconds(16));
  for (Vector2 at : points) {
    Tap(at);
    EXPECT_TRUE(engine.input().IsPointerOverUIAt(at)) << at.x << ", " << at.y;
    Graphic* hit = RaycastTopmost(engine.scene(), at);
    // Stops the test here, as the next check reads through the pointer.
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->gameObject().name(), "GameButton") << at.x << ", " << at.y;
  }
  EXPECT_EQ(gameClicks, 0) << "a press went through the advert to the game";

  // Together with the frames and four taps before it, this makes 5144 ms, so the close button is
  // unlocked.
  Run(milliseconds(5000));
  Tap(CentreOf("AdCloseButton"));
  ASSERT_FALSE(Active("AdOverlay"));
  // The same point as before now reaches the game, which proves that the earlier count of zero
  // came from the overlay and not from a button that never works.
  Tap(points[2]);
  EXPECT_EQ(gameClicks, 1) << "the game takes presses again once the advert closed";
}

// The overlay's objects are in the scene all along, so this checks that hidden ones catch no
// pointer even once adverts are loaded.
TEST_F(AdOverlayTest, NothingOfTheOverlayIsOverTheScreenWithoutAnAdvert) {
  InitializeAndLoad();
  for (Vector2 at : {Vector2{1.0f, 1.0f}, Vector2{270.0f, 480.0f}, Vector2{480.0f, 850.0f}})
    EXPECT_FALSE(engine.input().IsPointerOverUIAt(at)) << at.x << ", " << at.y;
}

TEST_F(AdOverlayTest, BannerShowsOnlyOnceLoadedAfterInitialisationAndAskedForAndHidesWhenHidden) {
  // Created and asked for before the SDK starts; the request has to be remembered, as it is not
  // repeated before the banner appears.
  network.CreateBanner(kBannerUnit, toolkit::BannerPosition::BottomCenter);
  network.ShowBanner(kBannerUnit);
  Run(milliseconds(3000));
  EXPECT_FALSE(Active("AdBanner")) << "shown before the SDK initialised";

  network.SetSdkKey("sdk-key");
  network.InitializeSdk();
  // Initialisation takes 500 ms and loading 1000, so this stops one millisecond short of both
  // together.
  Run(milliseconds(500 + 999));
  EXPECT_FALSE(Active("AdBanner")) << "shown before it loaded";
  Step(milliseconds(1));
  ASSERT_TRUE(Active("AdBanner"));
  EXPECT_EQ(TextOf("AdBannerText"), "Banner advert - banner-unit");
  const Rect strip = Named("AdBanner").GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(strip.min.y, 0.0f) << "on the bottom edge";
  EXPECT_FLOAT_EQ(strip.width(), 540.0f);
  EXPECT_GT(strip.height(), 0.0f);
  EXPECT_TRUE(engine.input().IsPointerOverUIAt(strip.center())) << "the banner takes the presses on it";

  network.HideBanner(kBannerUnit);
  Step(milliseconds(16));
  EXPECT_FALSE(Active("AdBanner"));
  // A banner that was hidden comes back in the next frame, without another second of loading.
  network.ShowBanner(kBannerUnit);
  Step(milliseconds(16));
  EXPECT_TRUE(Active("AdBanner"));
}

TEST_F(AdOverlayTest, LoadedBannerNeverAskedToShowStaysHidden) {
  network.SetSdkKey("sdk-key");
  network.InitializeSdk();
  network.CreateBanner(kBannerUnit, toolkit::BannerPosition::TopCenter);
  // Twice the time needed to initialise and load, so the banner stays hidden for want of a request
  // and not because it is still loading.
  Run(milliseconds(3000));
  ASSERT_TRUE(network.Banner()->loaded);
  EXPECT_FALSE(Active("AdBanner"));

  network.ShowBanner(kBannerUnit);
  Step(milliseconds(16));
  ASSERT_TRUE(Active("AdBanner"));
  const Rect strip = Named("AdBanner").GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(strip.max.y, 960.0f) << "a top banner sits on the top edge";
}

// The network holds the advert's state and time, and an overlay only displays them, so one built
// halfway through must pick up where the old one left off.
TEST_F(AdOverlayTest, EveryNewSceneGetsItsOwnOverlayInStepWithTheNetwork) {
  InitializeAndLoad();
  network.ShowRewardedAd(kRewardedUnit, "rv");
  Run(milliseconds(1000));
  engine.LoadScene("next", {});
  EXPECT_EQ(engine.scene().name(), "next");
  // Checked before any frame has run, so the overlay must already be up to date when it is built.
  EXPECT_TRUE(Active("AdOverlay")) << "the advert on screen shows at once in the new scene";
  EXPECT_EQ(TextOf("AdCountdownText"), "4");
  // Adds up to the advert's full 5000 ms across both scenes; the tap then lands on the new scene's
  // button.
  Run(milliseconds(4000));
  Tap(CentreOf("AdCloseButton"));
  EXPECT_FALSE(network.Showing().has_value());
}

}  // namespace
}  // namespace redline::app::testing
