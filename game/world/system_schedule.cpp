/*
 * Orders systems by their enum ids, whose declaration order is the schedule; a system absent from
 * the list is not reported.
 */
#include "game/world/system_schedule.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace redline {

void OrderBySchedule(std::vector<ScheduledSystem>& systems) {
  std::stable_sort(systems.begin(), systems.end(),
                   [](const ScheduledSystem& a, const ScheduledSystem& b) { return a.id < b.id; });
  // Equal ids are neighbours after the sort, so adjacent pairs suffice.
  for (std::size_t i = 1; i < systems.size(); ++i)
    if (systems[i].id == systems[i - 1].id)
      throw std::logic_error("the game schedule holds " + std::string(NameOf(systems[i].id)) + " twice");
}

}  // namespace redline
