// The overlay on the game as the app runs it in the window: the loader
// starts the toolkit on the local services, the banner the toolkit asks for
// appears once the network loaded it, and a rewarded advert the game asks
// for through the toolkit waits for the player's close, with the toolkit's
// callbacks arriving through the main-thread queue.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/adverts/ad_overlay.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_find.h"
#include "game/scenes/loader_scene.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "hub/events_observer.h"
#include "tests/support/reset_toolkit.h"
#include "tests/support/temp_store.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/toolkit_clock.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::app::testing {
namespace {

// Toolkit and game events live in globals that outlast a test, so the fixture clears both before
// it starts and after it ends.
void ResetToolkit() {
  redline::testing::ResetToolkit();
  GlobalManager::ResetEvents();
}

class AdOverlayGameTest : public ::testing::Test {
 protected:
  // The order matters: old state goes first, the local services are in place before the loader
  // scene needs them, and the sceneLoaded hook is added before LoadScene so that the first scene
  // gets an overlay too.
  AdOverlayGameTest() {
    ResetToolkit();
    services.Install();
    services.AdNetwork().SetAdvertsCloseByThemselves(false);
    // Toolkit time is a fixed day plus the engine's unscaled clock, so delays pass with the frames
    // the test runs and not with real time.
    toolkit::ToolkitClock::SetSource([this] {
      return toolkit::ToolkitClock::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) +
             std::chrono::duration_cast<toolkit::ToolkitClock::TimePoint::duration>(
                 std::chrono::duration<double>(engine.unscaledClock()));
    });
    engine.serviceUpdates.push_back([this] { services.Update(); });
    EventSystem::Install(engine);
    engine.sceneLoaded.push_back([this](Scene& scene) { BuildAdOverlay(scene, services.AdNetwork(), {}); });
    engine.LoadScene(kLoaderSceneName,
                     [](Scene& scene) { BuildLoaderScene(scene, LoadGameSettingsAsset()); });
  }
  // The clock source reads the engine, so it is removed while the engine still exists; the members
  // are destroyed only after this body.
  ~AdOverlayGameTest() override {
    toolkit::ToolkitClock::SetSource({});
    ResetToolkit();
  }

  // Sixty frames make one second of engine and toolkit time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60.0f);
  }
  bool Active(const char* name) { return engine.scene().Find(name)->activeInHierarchy(); }

  redline::testing::TempStore save;
  // Declared after the store whose directory it uses and before the engine whose callbacks call
  // it, so destruction in reverse order ends the users first.
  toolkit::local::LocalServices services{{save.dir().path(), {}, toolkit::DependencyStatus::Available}};
  Engine engine;
};

TEST_F(AdOverlayGameTest, BannerAndRewardedAdvertOfTheToolkitShowOverTheGarage) {
  // One frame is enough for the loader to hand over to the game scene.
  Frames(1);
  ASSERT_EQ(engine.scene().name(), kGameSceneName);
  EXPECT_FALSE(Active("AdOverlay"));
  EXPECT_FALSE(Active("AdBanner"));
  Frames(60);
  EXPECT_FALSE(Active("AdBanner")) << "the banner loads a second after the SDK initialised";
  // The banner is still missing after 61 frames, about one second, and must be there after 121,
  // about two.
  Frames(60);
  ASSERT_TRUE(Active("AdBanner"));
  EXPECT_EQ(engine.scene().Find("AdBannerText")->GetComponent<Text>()->text,
            "Banner advert - local-banner-unit");

  // Counted apart because the reward and the close are reported at different moments, and counted
  // at all so that a doubled callback would show.
  int completed = 0, closed = 0;
  toolkit::CorvoToolKit::Instance().adManager()->ShowRewardedAd(
      "free_upgrade_rv", [&completed] { ++completed; }, [&closed] { ++closed; });
  Frames(1);
  ASSERT_TRUE(Active("AdOverlay"));
  EXPECT_EQ(engine.scene().Find("AdUnitText")->GetComponent<Text>()->text,
            "local-rewarded-unit | free_upgrade_rv");
  // Five seconds, enough for the countdown to run out and the reward to arrive while the advert
  // stays open.
  Frames(5 * 60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 0);
  ASSERT_TRUE(Active("AdOverlay")) << "waits for the player";

  const Vector2 close = ScreenCenter(*engine.scene().Find("AdCloseButton"));
  // Press and release go into separate frames, as a real tap would.
  engine.input().QueuePointerDown(close);
  Frames(1);
  engine.input().QueuePointerUp(close);
  Frames(1);
  EXPECT_FALSE(Active("AdOverlay"));
  EXPECT_EQ(closed, 0) << "the hidden callback comes through the main-thread queue";
  // The release frame hides the overlay, but its callback is only queued; this frame delivers it.
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(AdOverlayGameTest, TheBannerScalesWithTheGameAndLeavesTheUpgradeCardsFreeAtEverySize) {
  // Two and a half seconds, past the moment the banner loads.
  Frames(150);
  ASSERT_TRUE(Active("AdBanner"));
  // Tall, wide and nearly square screens, since the scaler's match between width and height is
  // what could differ between the two canvases.
  const Vector2 sizes[] = {{540.0f, 960.0f}, {1280.0f, 720.0f}, {768.0f, 1024.0f}, {880.0f, 495.0f},
                           {540.0f, 1020.0f}, {1920.0f, 1080.0f}};
  Scene& scene = engine.scene();
  const auto& game = *scene.Find("Canvas")->GetComponent<CanvasScaler>();
  const auto& adverts = *scene.Find("AdCanvas")->GetComponent<CanvasScaler>();
  for (Vector2 size : sizes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    engine.input().screenSize = size;
    // The layout follows the new size in the next frame, so the rects are read only after it.
    Frames(1);
    EXPECT_EQ(adverts.matchWidthOrHeight, game.matchWidthOrHeight);
    const float bannerTop = scene.Find("AdBanner")->GetComponent<RectTransform>()->ScreenRect().max.y;
    for (const char* card : {"UpgradeStaminaButton", "UpgradePowerButton", "UpgradeIncomeButton"}) {
      const float cardBottom = scene.Find(card)->GetComponent<RectTransform>()->ScreenRect().min.y;
      // Screen y grows upwards, so the banner's top must not pass the card's bottom; half a pixel
      // is allowed for rounding.
      EXPECT_LE(bannerTop, cardBottom + 0.5f) << card << " runs under the banner";
    }
  }
}

}  // namespace
}  // namespace redline::app::testing
