#include "game/scenes/game_scene.h"

#include "game/scenes/garage.h"
#include "game/systems/game_systems.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/global_manager.h"
#include "game/world/providers.h"

namespace redline {
namespace {

template <class... Providers>
GameObject& AddEntityObject(Scene& scene, std::string name) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.AddComponent<ConvertToEntity>().mode = ConversionMode::ConvertAndInject;
  (object.AddComponent<Providers>(), ...);
  return object;
}

}  // namespace

void BuildGameScene(Scene& scene, const GameSettings& settings) {
  // Listeners of a previous game scene belong to objects that are gone.
  GlobalManager::ResetEvents();
  // The scene's objects read saved progress (clamped by the settings) while
  // they are built and woken, before the controller starts the world.
  GlobalManager::SetGameSettings(settings);

  // The persistent entities the systems expect, one of each kind, with the
  // garage's widgets and templates wired in.
  GameObject& player = AddEntityObject<PlayerTagProvider, TransformProvider, SoundProvider>(scene, "Player");
  player.GetComponent<TransformProvider>()->value.transform = player.transform().ref();
  GameObject& fxTarget = AddEntityObject<FXProvider, TransformProvider>(scene, "FxTarget");
  fxTarget.GetComponent<TransformProvider>()->value.transform = fxTarget.transform().ref();
  GameObject& game = AddEntityObject<GameProvider>(scene, "Game");
  GameObject& cameras = AddEntityObject<CameraProvider>(scene, "Cameras");
  GameObject& wallet = AddEntityObject<MoneyProvider>(scene, "Wallet");
  GameObject& upgrades = AddEntityObject<UpgradesProvider>(scene, "Upgrades");
  BuildGarage(scene, {player, fxTarget, wallet, upgrades, game, cameras});

  auto& controller = scene.CreateObject("ECSGameController").AddComponent<ECSGameController>();
  controller.gameSettings = settings;
  controller.makeSystems = MakeGameSystems;
}

}  // namespace redline
