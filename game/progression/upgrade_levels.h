#pragma once
// The upgrade totals the dyno model reads: each visible level plus its silent
// (tuning-part) counterpart.
#include "game/world/components.h"
#include "game/world/global_manager.h"

namespace redline {

inline int StaminaLevel(const Ecs::UpgradesComponent& upgrades) {
  using Type = GlobalManager::UpgradeType;
  return upgrades.upgrades[int(Type::Stamina)] + upgrades.upgrades[int(Type::SilentStamina)];
}

inline int PowerLevel(const Ecs::UpgradesComponent& upgrades) {
  using Type = GlobalManager::UpgradeType;
  return upgrades.upgrades[int(Type::Power)] + upgrades.upgrades[int(Type::SilentPower)];
}

}  // namespace redline
