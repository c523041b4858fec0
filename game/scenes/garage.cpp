#include "game/scenes/garage.h"

#include <algorithm>

#include "engine/graphics/engine_sound_generator.h"
#include "game/world/money_manager.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/bike_design_loader.h"
#include "game/scenes/camera_rig.h"
#include "game/scenes/dyno_bike.h"
#include "game/scenes/garage_fx.h"
#include "game/scenes/garage_set.h"
#include "game/scenes/garage_buttons.h"
#include "game/scenes/screen_managers.h"
#include "game/scenes/garage_ui.h"
#include "game/scenes/race_environments.h"
#include "game/scenes/rider.h"
#include "game/world/global_manager.h"
#include "game/world/providers.h"
#include "engine/graphics/sound_cues.h"

namespace redline {

void BuildGarage(Scene& scene, const GarageProviders& providers) {
  GarageUi ui = BuildGarageUi(scene);
  GarageSet set = BuildGarageSet(scene);

  // The catalogue, and the saved bike on the dyno with its fitted parts.
  Ecs::GameComponent& game = providers.game.GetComponent<GameProvider>()->value;
  game.bikes = BuildBikeCatalogue(scene);
  game.goodMaterials.clear();
  for (const Ref<Bike>& bike : game.bikes) game.goodMaterials.push_back(bike->colorMaterials.at(0));
  game.currentBike = std::clamp(GlobalManager::GetCurrentBike(), 0, int(game.bikes.size()) - 1);
  const Bike& current = *game.bikes[static_cast<std::size_t>(game.currentBike)];

  // The mount stands so that the model, hung kDynoModelHeight above it,
  // has its tyres on the dyno's deck.
  GameObject& player = providers.player;
  player.transform().localPosition =
      kGarageOrigin + Vector3(0.0f, kDynoDeckHeight + kBikeOriginAboveGround - kDynoModelHeight, 0.0f);
  Ecs::PlayerTag& tag = player.GetComponent<PlayerTagProvider>()->value;
  Transform& model =
      PutBikeOnDyno(scene, player.transform(), current, tag, GlobalManager::GetBikeInfo().tunings);

  CameraRig cameras = BuildCameraRig(scene, model);
  providers.cameras.GetComponent<CameraProvider>()->value = {.garageCamera = cameras.garage.ref(),
                                                             .staticCamera = cameras.race.ref()};

  // Not under the mount: the bike model must stay the mount's first child
  // while bikes are swapped.
  auto& generator = scene.CreateObject("EngineSound").AddComponent<EngineSoundGenerator>();
  SetAmbience("ambience_garage");

  // The money per tick comes from the income upgrade once the bike's
  // upgrades are loaded; until then the wallet earns nothing.
  tag.wheelOffset = {0.0f, 1.0f, 0.0f};
  tag.dynoWheels = {set.roller0.ref(), set.roller1.ref()};
  tag.staminaSlider = ui.staminaSlider.ref();
  tag.staminaMask = ui.staminaMask.ref();
  tag.rpmArrow = ui.race.rpmArrow.ref();
  tag.rpmFiller = ui.race.rpmFiller.ref();
  tag.speedText = ui.race.speedText.ref();
  tag.gearText = ui.race.gearText.ref();
  tag.rpmText = ui.race.rpmText.ref();
  tag.topAccelerationText = {set.accel0to60Text.ref(), set.accel60to120Text.ref()};
  tag.topSpeedText = set.topSpeedText.ref();
  player.GetComponent<SoundProvider>()->value.soundController = generator.ref();

  // The wallet: one balance in memory, shown by the money label.
  auto& moneyManager = scene.CreateObject("MoneyManager").AddComponent<MoneyManager>();
  providers.wallet.GetComponent<MoneyProvider>()->value = {.moneyManager = moneyManager.ref(),
                                                           .moneyText = ui.moneyText.ref()};

  // The upgrade panel: buttons, level labels and bars, prices with their
  // coin/advert pictures, and the race-difficulty badge.
  Ecs::UpgradesComponent& upgrades = providers.upgrades.GetComponent<UpgradesProvider>()->value;
  for (const UpgradeCard& card : ui.upgrades.cards) {
    upgrades.upgradeButtons.push_back(card.button.ref());
    upgrades.upgradeLevelTexts.push_back(card.levelText.ref());
    upgrades.upgradeMasks.push_back(card.levelMask.ref());
    upgrades.upgradeCostTexts.push_back(card.costText.ref());
    upgrades.upgradeAdImages.push_back(card.adImage.ref());
  }
  upgrades.upgradeAdSprites = {Sprite{.name = "coin", .size = {}}, Sprite{.name = "rewarded_ad", .size = {}}};
  upgrades.raceDifficultyText = ui.raceDifficultyText.ref();
  upgrades.raceDifficultyImage = ui.raceDifficultyBadge.ref();

  // Bike paging and the tuning screen's part buttons.
  game.motoButtons = {ui.pagingButtons[0]->gameObject().ref(), ui.pagingButtons[1]->gameObject().ref()};
  game.contentParent = ui.tuning.contentParent.ref();
  game.saleSprite = kPartSaleSprite;
  game.boughtSprite = kPartBoughtSprite;
  game.exclamationPoint = ui.tuningMarker.ref();

  // The race: its countdown, progress bars and result screens.
  game.counterText = ui.race.counterText.ref();
  game.racerSliders = {ui.race.racerSliders[0]->ref(), ui.race.racerSliders[1]->ref()};
  game.playerTimeText = {ui.win.times.player.ref(), ui.lose.times.player.ref()};
  game.enemyTimeText = {ui.win.times.enemy.ref(), ui.lose.times.enemy.ref()};
  game.differenceTexts = {ui.win.times.difference.ref(), ui.lose.times.difference.ref()};
  // [0] half the prize, on the lose screen; [1] the prize.
  game.earnMoneyTexts = {ui.lose.loseMoneyText.ref(), ui.win.winMoneyText.ref()};
  game.lockedMoto = ui.win.lockedMoto.ref();
  game.unlockedMoto = ui.win.unlockedMoto.ref();
  game.winNewMoto = ui.win.winNewMoto.ref();
  const auto environments = BuildRaceEnvironments(scene);
  game.raceEnvironments.assign(environments.begin(), environments.end());
  game.bikerSkins = BuildBikerSkins(scene, ShippedBikeDesigns());
  game.lockedBikes.assign(game.bikes.size(), kLockedBikeSprite);
  game.unlockedBikes.assign(game.bikes.size(), kUnlockedBikeSprite);

  WireGarageButtons(ui, BuildScreenManagers(scene, ui, moneyManager, cameras));

  BuildEffectTemplates(scene, providers.fxTarget, ui.coinLayer,
                       providers.fxTarget.GetComponent<FXProvider>()->value);
}

}  // namespace redline
