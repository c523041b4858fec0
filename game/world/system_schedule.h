#pragma once
// The fixed order of the twelve game systems. One run of the game's group
// steps the scene conversion first and then these, in this order, every frame.
// Other code relies on the order: an upgrade request is checked for payment
// before it is applied in the same run; effect requests raised during a run
// are carried out at its end, because the effect system is last.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ecs/ecs.h"

namespace redline {

enum class GameSystemId {
  PlayerControllerSystem,
  EarnMoneySystem,
  UpgradeCheckSystem,
  UpgradeSystem,
  AccelerationSystem,
  AddMoneySystem,
  BikeSoundSystem,
  BikesSystem,
  RaceSystem,
  BoostSystem,
  TuningSystem,
  FXSystem,
};

inline constexpr std::array<std::string_view, 12> kGameSystemNames{
    "PlayerControllerSystem", "EarnMoneySystem", "UpgradeCheckSystem", "UpgradeSystem", "AccelerationSystem",
    "AddMoneySystem",         "BikeSoundSystem", "BikesSystem",        "RaceSystem",    "BoostSystem",
    "TuningSystem",           "FXSystem",
};

inline std::string_view NameOf(GameSystemId id) {
  return kGameSystemNames[std::size_t(id)];
}

struct ScheduledSystem {
  GameSystemId id;
  std::unique_ptr<IEcsSystem> system;
};

// Sorts `systems` into the fixed order; throws std::logic_error naming a
// system that appears twice.
void OrderBySchedule(std::vector<ScheduledSystem>& systems);

}  // namespace redline
