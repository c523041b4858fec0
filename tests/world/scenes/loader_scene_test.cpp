#include "game/scenes/loader_scene.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"
#include "tests/support/temp_store.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/hub/events_observer.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline {
namespace {

void ResetToolkit() {
  toolkit::CorvoToolKit::ResetForTests();
  toolkit::ImpressionHandler::ResetForTests();
  toolkit::EventsObserver::ResetForTests();
  toolkit::SDKSettings::SetInstance(nullptr);
}

// The loader's one frame: the toolkit is complete before any object of the
// game scene exists, and the game scene replaces the loader at the end of
// that same frame, without waiting for the outside SDKs.
TEST(LoaderScene, StartsTheToolkitAndHandsOverToTheGameSceneInOneFrame) {
  ResetToolkit();
  GlobalManager::ResetEvents();
  testing::TempStore save;
  toolkit::local::LocalServices services({save.dir().path(), {}, toolkit::DependencyStatus::Available});
  services.Install();
  {
    Engine engine;
    engine.LoadScene(kLoaderSceneName, [](Scene& scene) { BuildLoaderScene(scene, LoadGameSettingsAsset()); });
    EXPECT_FALSE(toolkit::CorvoToolKit::Instance().wasInitialized());

    engine.Frame(1.0f / 60);
    auto& toolkit = toolkit::CorvoToolKit::Instance();
    EXPECT_TRUE(toolkit.wasInitialized());
    EXPECT_NE(toolkit.adManager(), nullptr);
    EXPECT_NE(toolkit.analyticsManager(), nullptr);
    EXPECT_TRUE(toolkit::ImpressionHandler::IsInited());
    EXPECT_FALSE(services.AdNetwork().IsInitialized());  // nothing waited for the SDK
    EXPECT_EQ(engine.scene().name(), kGameSceneName);
    EXPECT_EQ(engine.scene().Find("MainLoader"), nullptr);
    EXPECT_NE(engine.scene().FindComponent<ECSGameController>(), nullptr);
  }
  GlobalManager::ResetEvents();
  ResetToolkit();
}

}  // namespace
}  // namespace redline
