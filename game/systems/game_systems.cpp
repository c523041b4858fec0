#include "game/systems/game_systems.h"

#include <memory>

namespace redline {

std::vector<ScheduledSystem> MakeGameSystems() {
  std::vector<ScheduledSystem> systems;
  // Each system joins with one line, e.g.
  //   systems.push_back({GameSystemId::AccelerationSystem, std::make_unique<AccelerationSystem>()});
  OrderBySchedule(systems);
  return systems;
}

}  // namespace redline
