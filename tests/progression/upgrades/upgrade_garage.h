#pragma once
// The game scene for the upgrade tests: the dyno's systems plus the upgrade
// check and the upgrade system, in the game's order, and a few readers of
// what the upgrade panel and the save show.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/progression/upgrade_check_system.h"
#include "game/progression/upgrade_system.h"
#include "game/world/bike_info.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {

using Type = GlobalManager::UpgradeType;

inline std::vector<ScheduledSystem> GarageWithUpgrades() {
  std::vector<ScheduledSystem> systems = DrivingSystems();
  systems.push_back({GameSystemId::UpgradeCheckSystem, std::make_unique<UpgradeCheckSystem>()});
  systems.push_back({GameSystemId::UpgradeSystem, std::make_unique<UpgradeSystem>()});
  return systems;
}

// The garage on a save that `saved` writes first (money, bike, records...).
inline DynoSceneOptions UpgradeGarage(std::function<void()> saved = {}) {
  DynoSceneOptions options;
  options.makeSystems = GarageWithUpgrades;
  // The built-in record (a start money of 100000, a first race demanding 11
  // upgrades, ...), whose numbers these tests name; the shipped designer
  // values are played through by the demo player's and the tutorial's tests.
  options.settings = GameSettings{};
  options.saved = std::move(saved);
  return options;
}

// Saves the current bike's record with these levels and no parts fitted.
inline void SaveLevels(const UpgradeValues& levels) {
  GlobalManager::SaveBike(levels, {});
}

// The current bike's record as the store holds it now.
inline UpgradeValues SavedLevels() {
  return GlobalManager::GetBikeInfo().upgrades;
}

inline int Level(DynoScene& garage, Type type) {
  return garage.upgrades().upgrades[std::size_t(type)];
}

// What the panel shows of one visible upgrade kind: "Stamina", "Power", "Income".
inline std::string LevelLabel(DynoScene& garage, const std::string& kind) {
  return garage.text(kind + "LevelText").text;
}
inline Vector4 LevelBarPadding(DynoScene& garage, const std::string& kind) {
  return garage.object(kind + "LevelMask").GetComponent<RectMask2D>()->padding;
}

// What an upgrade button (state 0) or tuning raises.
inline Ecs::UpgradeEvent UpgradeRequest(Type type, int state = 0) {
  return Ecs::UpgradeEvent{.type = type, .state = state};
}

}  // namespace redline::testing
