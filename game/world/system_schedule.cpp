#include "game/world/system_schedule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace redline {

std::vector<ScheduledSystem> MakeGameSystems() {
  std::vector<ScheduledSystem> systems;
  // Systems join here as they are built, e.g.
  //   systems.push_back({GameSystemId::AccelerationSystem, std::make_unique<AccelerationSystem>()});
  OrderBySchedule(systems);
  return systems;
}

void OrderBySchedule(std::vector<ScheduledSystem>& systems) {
  std::stable_sort(systems.begin(), systems.end(),
                   [](const ScheduledSystem& a, const ScheduledSystem& b) { return a.id < b.id; });
  for (std::size_t i = 1; i < systems.size(); ++i)
    if (systems[i].id == systems[i - 1].id)
      throw std::logic_error("the game schedule holds " + std::string(NameOf(systems[i].id)) + " twice");
}

}  // namespace redline
