#include "game/scenes/game_scene.h"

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

  // The persistent entities the systems expect, one of each kind. Their
  // widgets and templates are filled in as the garage and screens are built.
  GameObject& player = AddEntityObject<PlayerTagProvider, TransformProvider, SoundProvider>(scene, "Player");
  player.GetComponent<TransformProvider>()->value.transform = player.transform().ref();
  GameObject& fxTarget = AddEntityObject<FXProvider, TransformProvider>(scene, "FxTarget");
  fxTarget.GetComponent<TransformProvider>()->value.transform = fxTarget.transform().ref();
  AddEntityObject<GameProvider>(scene, "Game");
  AddEntityObject<CameraProvider>(scene, "Cameras");
  AddEntityObject<MoneyProvider>(scene, "Wallet");
  AddEntityObject<UpgradesProvider>(scene, "Upgrades");

  auto& controller = scene.CreateObject("ECSGameController").AddComponent<ECSGameController>();
  controller.gameSettings = settings;
  controller.makeSystems = MakeGameSystems;
}

}  // namespace redline
