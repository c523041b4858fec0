/*
 * Collects pointers to the scene objects a race will use and throws on the first one that is
 * absent, before the garage is touched. PrepareRace walks the cameras, sliders, environment, both
 * bikes and the win screen in turn and fills one RaceSetup, which the caller receives only if
 * every check passed. It also settles the two random choices, the enemy and its paint, because
 * later checks depend on which bike was drawn. LockedPicture is shared with the code that shows
 * the result, so both find the picture the same way.
 */
#include "game/race/race_setup.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/tuning_parts.h"
#include "game/race/race_scene_data.h"
#include "game/race/race_tunables.h"
#include "game/world/global_manager.h"

namespace redline::race {
namespace {

// Only the upper bound is tested, so `index` must not be negative. `bike` serves the error message
// alone.
Transform& Child(Transform& model, int index, int bike) {
  if (index >= model.childCount())
    throw SceneDataError(
        fmt::format("GameComponent.bikes[{}] has {} children, the race needs child {}", bike, model.childCount(), index));
  return model.GetChild(index);
}

// An empty list passes: a label may be left out, but one that is listed has to be set.
void CheckLabels(const std::vector<Ref<Text>>& labels, std::string_view field) {
  for (int i = 0; i < int(labels.size()); ++i) Required(labels, i, field);
}

// The win screen's pieces a race may need at its end.
void CheckResultScreen(const Ecs::GameComponent& game) {
  CheckLabels(game.playerTimeText, "GameComponent.playerTimeText");
  CheckLabels(game.enemyTimeText, "GameComponent.enemyTimeText");
  CheckLabels(game.differenceTexts, "GameComponent.differenceTexts");
  Required(game.motoButtons, kNextBikeButton, "GameComponent.motoButtons");
  LockedPicture(game);
  Required(game.unlockedMoto, "GameComponent.unlockedMoto");
  Required(game.winNewMoto, "GameComponent.winNewMoto");
  // Won indexes these lists by the next bike's number, so each needs as many entries as there are
  // bikes.
  RequireCount(game.lockedBikes, game.bikes.size(), "GameComponent.lockedBikes");
  RequireCount(game.unlockedBikes, game.bikes.size(), "GameComponent.unlockedBikes");
}

}  // namespace

Image& LockedPicture(const Ecs::GameComponent& game) {
  RectMask2D& locked = Required(game.lockedMoto, "GameComponent.lockedMoto");
  Image* picture = locked.gameObject().GetComponent<Image>();
  if (picture == nullptr) throw SceneDataError("GameComponent.lockedMoto has no Image on its object");
  return *picture;
}

RaceSetup PrepareRace(const Ecs::GameComponent& game, const Ecs::CameraComponent& cameras,
                      const Ecs::UpgradesComponent& upgrades, int bike, int level) {
  RaceSetup setup;
  setup.garageCamera = &Required(cameras.garageCamera, "CameraComponent.garageCamera").gameObject();
  setup.raceCamera = &Required(cameras.staticCamera, "CameraComponent.staticCamera");
  for (int slot = 0; slot < kRaceSlots; ++slot) {
    setup.sliders[std::size_t(slot)] = &Required(game.racerSliders, slot, "GameComponent.racerSliders");
    setup.prizeTexts[std::size_t(slot)] = &Required(game.earnMoneyTexts, slot, "GameComponent.earnMoneyTexts");
  }
  // All three tracks must be listed even though one is used, so a short list shows up in the first
  // race. Level 4 takes entry 4 % 3 = 1.
  RequireCount(game.raceEnvironments, kEnvironmentCount, "GameComponent.raceEnvironments");
  setup.environment = &Required(game.raceEnvironments, level % kEnvironmentCount, "GameComponent.raceEnvironments");

  setup.playerBike = &Required(game.bikes, bike, "GameComponent.bikes");
  // The draw below starts at 1, so a single bike would leave it nothing to choose from.
  RequireCount(game.bikes, 2, "GameComponent.bikes");
  setup.enemy = GlobalManager::GetCurrentEnemy();
  if (setup.enemy == 0) {
    // Never bike 0; the same enemy stays until a race is won.
    setup.enemy = Random::Global().Range(1, int(game.bikes.size()));
    // Stored at once, so a race that fails a later check meets the same enemy on the next try.
    GlobalManager::SetCurrentEnemy(setup.enemy);
  }
  setup.enemyBike = &Required(game.bikes, setup.enemy, "GameComponent.bikes");
  // The upper bound is exclusive, hence the + 1 that lets entry 6 be drawn. The paint is drawn
  // anew for each race, even against the same enemy.
  const int paint = Random::Global().Range(kFirstEnemyPaint, kLastEnemyPaint + 1);
  setup.enemyPaint =
      &Required(setup.enemyBike->colorMaterials, paint, fmt::format("GameComponent.bikes[{}].colorMaterials", setup.enemy));
  setup.fittedPaint =
      &Required(setup.playerBike->colorMaterials, 0, fmt::format("GameComponent.bikes[{}].colorMaterials", bike));

  Transform& playerModel = setup.playerBike->gameObject().transform();
  // Start tilts children 2 to 5 of the player's model; having child 5 implies the others.
  Child(playerModel, kLeaningLastChild, bike);
  for (int part = 0; part < int(upgrades.tunings.size()); ++part)
    if (upgrades.tunings[std::size_t(part)]) Child(playerModel, part, bike);
  Transform& enemyModel = setup.enemyBike->gameObject().transform();
  Child(enemyModel, int(PartType::FrontWheel), setup.enemy);
  // Availability is listed by button, so each button is first mapped to its part, whose number is
  // the child index.
  const std::vector<bool>& offered = setup.enemyBike->tuningAvailability;
  for (int button = 0; button < int(offered.size()); ++button)
    if (offered[std::size_t(button)]) Child(enemyModel, int(PartOnButton(button)), setup.enemy);

  RequireCount(game.bikerSkins, 1, "GameComponent.bikerSkins");
  // Enemies beyond the last skin share it: with 3 skins, enemy 5 gets skin 2. The count check
  // above keeps the clamp's upper bound from falling below 0.
  setup.enemyRider =
      &Required(game.bikerSkins, std::clamp(setup.enemy, 0, int(game.bikerSkins.size()) - 1), "GameComponent.bikerSkins");
  setup.counter = &Required(game.counterText, "GameComponent.counterText");
  CheckResultScreen(game);
  return setup;
}

}  // namespace redline::race
