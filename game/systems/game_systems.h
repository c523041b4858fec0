#pragma once
// The game systems that exist in this build, each tagged with its place in
// the fixed schedule. This is the one place that knows every system, so it
// sits above the subsystem libraries that define them.
#include <vector>

#include "game/world/system_schedule.h"

namespace redline {

std::vector<ScheduledSystem> MakeGameSystems();

}  // namespace redline
