/*
 * Loads the real game scene into an engine with a temporary save and runs it frame by frame. The
 * first frame starts the controller and its world; later frames feed pointer input through the
 * systems, and the results are read from the world, the labels, the save and the log. Event
 * handlers are static in GlobalManager and outlive an engine, so each test resets them at both
 * ends.
 */
#include "game/scenes/game_scene.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/text.h"
#include "game/world/money_manager.h"
#include "tests/support/temp_store.h"
#include "game/world/components.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

TEST(GameScene, StartsTheWorldWithOneEntityOfEachPersistentKind) {
  GlobalManager::ResetEvents();
  testing::TempStore save;
  Engine engine;
  const GameSettings settings = LoadGameSettingsAsset();
  EcsWorld* announced = nullptr;
  int staleCalls = 0;
  // This handler is added before the load and must be dropped by it, while the one added after
  // BuildGameScene must survive and receive the world.
  GlobalManager::OnWorldLoaded += [&](EcsWorld&) { ++staleCalls; };  // left by an earlier scene
  engine.LoadScene("Game", [&](Scene& scene) {
    BuildGameScene(scene, settings);
    // A scene object listening from its creation, as the managers do.
    GlobalManager::OnWorldLoaded += [&](EcsWorld& world) { announced = &world; };
  });
  engine.Frame(1.0f / 60);

  auto* controller = engine.scene().FindComponent<ECSGameController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->world, nullptr);
  EcsWorld& world = *controller->world;
  EXPECT_EQ(announced, &world);
  EXPECT_EQ(staleCalls, 0);
  EXPECT_EQ((world.Filter<Ecs::PlayerTag, Ecs::TransformComponent, Ecs::BikeSoundComponent>().Count()), 1u);
  EXPECT_EQ((world.Filter<Ecs::FXComponent, Ecs::TransformComponent>().Count()), 1u);
  EXPECT_EQ(world.Filter<Ecs::GameComponent>().Count(), 1u);
  EXPECT_EQ(world.Filter<Ecs::CameraComponent>().Count(), 1u);
  EXPECT_EQ(world.Filter<Ecs::MoneyComponent>().Count(), 1u);
  EXPECT_EQ(world.Filter<Ecs::UpgradesComponent>().Count(), 1u);
  EXPECT_EQ(GlobalManager::gameSettings.raceTime, settings.raceTime);  // installed at start
  // The handlers hold references to locals of this test, so they must be gone before it returns.
  GlobalManager::ResetEvents();
}

// Every system of the schedule finds what it needs in the real scene: a rev
// of the garage runs without a single error and moves the readouts.
TEST(GameScene, TheGarageRevsWithoutErrors) {
  GlobalManager::ResetEvents();
  testing::TempStore save;
  const GameSettings settings = LoadGameSettingsAsset();
  // Declared outside the engine's block, so errors logged while the engine shuts down are counted
  // too.
  log::Capture logged;
  {
    Engine engine;
    engine.LoadScene("Game", [&](Scene& scene) { BuildGameScene(scene, settings); });
    engine.Frame(1.0f / 60);
    engine.input().QueuePointerDown({1.0f, 1.0f});
    // Sixty frames of 1/60 s hold the throttle for one second.
    for (int frame = 0; frame < 60; ++frame) engine.Frame(1.0f / 60);
    const Text* speed = engine.scene().Find("SpeedText")->GetComponent<Text>();
    EXPECT_NE(speed->text, "SPEED\n0mph");
    engine.input().QueuePointerUp({1.0f, 1.0f});
    engine.Frame(1.0f / 60);
    // The default of -1 tells a balance that was never saved from a saved balance of 0.
    EXPECT_EQ(save.store().GetInt("MONEY", -1), engine.scene().FindComponent<MoneyManager>()->money);
  }
  EXPECT_EQ(logged.CountAt(log::Level::Error), 0);
  for (const auto& [level, line] : logged.Lines())
    if (level == log::Level::Error) ADD_FAILURE() << line;
  GlobalManager::ResetEvents();
}

}  // namespace
}  // namespace redline
