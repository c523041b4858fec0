#pragma once
// The upgrade totals the dyno model and the race read: each visible level plus
// its silent (tuning-part) counterpart, saturating like every level sum.
#include <limits>

#include "game/world/components.h"
#include "game/world/global_manager.h"
#include "game/world/money_math.h"

namespace redline {

// A level at the top of the int range cannot rise: it is not for sale.
inline bool LevelCanRise(int level) {
  return level < std::numeric_limits<int>::max();
}

inline int StaminaLevel(const Ecs::UpgradesComponent& upgrades) {
  using Type = GlobalManager::UpgradeType;
  return SaturatingAdd(upgrades.upgrades[int(Type::Stamina)], upgrades.upgrades[int(Type::SilentStamina)]);
}

inline int PowerLevel(const Ecs::UpgradesComponent& upgrades) {
  using Type = GlobalManager::UpgradeType;
  return SaturatingAdd(upgrades.upgrades[int(Type::Power)], upgrades.upgrades[int(Type::SilentPower)]);
}

}  // namespace redline
