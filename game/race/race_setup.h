#pragma once
// What a race begins with: the scene data Begin uses, read and checked in one
// go before anything changes, so a race that cannot run leaves the garage as
// it was (race_scene_data.h says how a fault reads).
#include <array>

#include "game/world/components.h"

namespace redline {

class Animator;
class GameObject;
class Image;
class Slider;
class Text;
class VirtualCamera;
struct Material;

namespace race {

inline constexpr int kRaceSlots = 2;  // racerSliders and earnMoneyTexts: [0] player / half prize, [1] enemy / prize
inline constexpr int kNextBikeButton = 1;  // motoButtons: the paging button to the next bike

// What a race begins with, all of it checked before anything changes.
struct RaceSetup {
  GameObject* garageCamera = nullptr;
  VirtualCamera* raceCamera = nullptr;
  std::array<Slider*, kRaceSlots> sliders{};
  std::array<Text*, kRaceSlots> prizeTexts{};
  const GameObject* environment = nullptr;
  const Bike* playerBike = nullptr;
  const Bike* enemyBike = nullptr;
  int enemy = 0;
  const Material* enemyPaint = nullptr;
  const Material* fittedPaint = nullptr;
  const Animator* enemyRider = nullptr;
  Text* counter = nullptr;
};

// The locked bike's picture: the Image on lockedMoto's own object, under the
// mask's padding.
Image& LockedPicture(const Ecs::GameComponent& game);

// Reads and checks everything Begin uses on bike `bike` at level `level`,
// and the win screen's pieces the end of the race may need. Draws the enemy
// when none is chosen yet (and keeps it in "CUR_ENEMY"), then its paint.
RaceSetup PrepareRace(const Ecs::GameComponent& game, const Ecs::CameraComponent& cameras,
                      const Ecs::UpgradesComponent& upgrades, int bike, int level);

}  // namespace race
}  // namespace redline
