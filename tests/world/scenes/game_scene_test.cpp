#include "game/scenes/game_scene.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "game/world/components.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

TEST(GameScene, StartsTheWorldWithOneEntityOfEachPersistentKind) {
  GlobalManager::ResetEvents();
  Engine engine;
  const GameSettings settings = LoadGameSettingsAsset();
  EcsWorld* announced = nullptr;
  int staleCalls = 0;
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
  GlobalManager::ResetEvents();
}

}  // namespace
}  // namespace redline
