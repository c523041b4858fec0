#include "game/scenes/loader_scene.h"

#include <gtest/gtest.h>

#include "adapters/dummy_ads_implementation.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "hub/events_observer.h"
#include "tests/support/reset_toolkit.h"
#include "tests/support/temp_store.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline {
namespace {

using testing::ResetToolkit;

// The loader's one frame: the toolkit is complete before any object of the
// game scene exists, and the game scene replaces the loader at the end of
// that same frame, without waiting for the outside SDKs.
TEST(LoaderScene, StartsTheToolkitAndHandsOverToTheGameSceneInOneFrame) {
  // The toolkit and the global events outlive a test, so a start made by an earlier one would
  // already have wasInitialized() true before the frame below.
  ResetToolkit();
  GlobalManager::ResetEvents();
  testing::TempStore save;
  toolkit::local::LocalServices services({save.dir().path(), {}, toolkit::DependencyStatus::Available});
  services.Install();
  {
    // The inner block destroys the engine and its scene before the closing resets, while the
    // services and the save folder, declared outside it, outlast the engine.
    Engine engine;
    engine.LoadScene(kLoaderSceneName, [](Scene& scene) { BuildLoaderScene(scene, LoadGameSettingsAsset()); });
    // Loading the scene must not start the toolkit yet; that is left to the frame.
    EXPECT_FALSE(toolkit::CorvoToolKit::Instance().wasInitialized());

    engine.Frame(1.0f / 60);
    auto& toolkit = toolkit::CorvoToolKit::Instance();
    EXPECT_TRUE(toolkit.wasInitialized());
    EXPECT_NE(toolkit.adManager(), nullptr);
    EXPECT_NE(toolkit.analyticsManager(), nullptr);
    EXPECT_TRUE(toolkit::ImpressionHandler::IsInited());
    EXPECT_FALSE(services.AdNetwork().IsInitialized());  // nothing waited for the SDK
    EXPECT_EQ(engine.scene().name(), kGameSceneName);
    // The loader's own object is gone, so the game scene replaced the loader rather than joining
    // it.
    EXPECT_EQ(engine.scene().Find("MainLoader"), nullptr);
    EXPECT_NE(engine.scene().FindComponent<ECSGameController>(), nullptr);
  }
  GlobalManager::ResetEvents();
  ResetToolkit();
}

// Whatever the toolkit start-up throws, the cause is logged, the toolkit
// runs on its placeholder adverts and analytics, and the game scene loads.
struct StartUpFault {
  const char* name;
  // Puts the fault in place once the local services are installed.
  void (*place)(toolkit::local::LocalServices& services);
  const char* cause;
};

TEST(LoaderScene, LoadsTheGameSceneWhateverTheToolkitStartUpThrows) {
  const StartUpFault faults[] = {
      {"no ad network service",
       [](toolkit::local::LocalServices& services) {
         // Only the mediation slot is null; the other three services stay usable, so the fault is
         // limited to adverts.
         toolkit::Services::Install({nullptr, &services.GameAnalytics(), &services.Attribution(),
                                     &services.PlatformAnalytics()});
       },
       "no ad mediation service is installed"},
      {"no outside services at all", [](toolkit::local::LocalServices&) { toolkit::Services::Uninstall(); },
       "service is installed"},
      {"key list that does not decrypt",
       [](toolkit::local::LocalServices&) {
         // The services stay as installed here, so the settings are the only difference from a
         // healthy start.
         toolkit::SDKSettings::InstallForTests(
             toolkit::SDKSettings({}, {}, {}, {}, "bm90IGEga2V5IGxpc3Q="));
       },
       "[SDK]"},
  };
  for (const StartUpFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    ResetToolkit();
    GlobalManager::ResetEvents();
    testing::TempStore save;
    {
      toolkit::local::LocalServices services({save.dir().path(), {}, toolkit::DependencyStatus::Available});
      services.Install();
      // Must come after Install(), whose result a fault may replace or remove, and before the
      // frame that starts the toolkit.
      fault.place(services);
      log::Capture capture;
      Engine engine;
      engine.LoadScene(kLoaderSceneName, [](Scene& scene) { BuildLoaderScene(scene, LoadGameSettingsAsset()); });
      engine.Frame(1.0f / 60);

      EXPECT_TRUE(capture.Contains(fault.cause)) << (capture.Lines().empty() ? "" : capture.Lines().front().second);
      EXPECT_EQ(engine.scene().name(), kGameSceneName);
      EXPECT_NE(engine.scene().FindComponent<ECSGameController>(), nullptr);
      auto& toolkit = toolkit::CorvoToolKit::Instance();
      // ASSERT leaves the test function at once, because the managers are dereferenced below; the
      // remaining faults are then not tried.
      ASSERT_NE(toolkit.adManager(), nullptr);
      ASSERT_NE(toolkit.analyticsManager(), nullptr);
      // A dynamic_cast on a pointer gives null for any other implementation, so this proves the
      // placeholder was chosen.
      EXPECT_NE(dynamic_cast<toolkit::DummyAdsImplementation*>(&toolkit.adManager()->rewardedSystem()), nullptr);
      int closed = 0;
      // The count is checked before another frame runs, so the placeholder has to close within the
      // call itself, and exactly once.
      toolkit.adManager()->ShowRewardedAd("rv_boost", nullptr, [&closed] { ++closed; });
      EXPECT_EQ(closed, 1) << "the placeholder serves rewarded adverts";
      // The first frame only brought the game scene in; this one runs it on the placeholders.
      engine.Frame(1.0f / 60);
    }
    GlobalManager::ResetEvents();
    ResetToolkit();
  }
}

}  // namespace
}  // namespace redline
