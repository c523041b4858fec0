/*
 * Builds the list of game systems, pairing a newly made object with the id that decides its place
 * in the schedule. The list is filled first and ordered once at the end, so the sequence of the
 * lines carries no meaning.
 */
#include "game/systems/game_systems.h"

#include <memory>

#include "game/driving/acceleration_system.h"
#include "game/driving/add_money_system.h"
#include "game/driving/bike_sound_system.h"
#include "game/driving/boost_system.h"
#include "game/driving/earn_money_system.h"
#include "game/driving/player_controller_system.h"
#include "game/fx/fx_system.h"
#include "game/progression/bikes_system.h"
#include "game/progression/tuning_system.h"
#include "game/progression/upgrade_check_system.h"
#include "game/progression/upgrade_system.h"
#include "game/race/race_system.h"

namespace redline {

// Every call makes fresh systems, and the returned vector owns them through unique pointers. To
// add a system, include its header and push one entry before the sort, taking care that the id and
// the class on the line belong together.
std::vector<ScheduledSystem> MakeGameSystems() {
  std::vector<ScheduledSystem> systems;
  // Each system joins with one line; the list is sorted into the fixed order.
  systems.push_back({GameSystemId::PlayerControllerSystem, std::make_unique<PlayerControllerSystem>()});
  systems.push_back({GameSystemId::EarnMoneySystem, std::make_unique<EarnMoneySystem>()});
  systems.push_back({GameSystemId::UpgradeCheckSystem, std::make_unique<UpgradeCheckSystem>()});
  systems.push_back({GameSystemId::UpgradeSystem, std::make_unique<UpgradeSystem>()});
  systems.push_back({GameSystemId::AccelerationSystem, std::make_unique<AccelerationSystem>()});
  systems.push_back({GameSystemId::AddMoneySystem, std::make_unique<AddMoneySystem>()});
  systems.push_back({GameSystemId::BikeSoundSystem, std::make_unique<BikeSoundSystem>()});
  systems.push_back({GameSystemId::BikesSystem, std::make_unique<BikesSystem>()});
  systems.push_back({GameSystemId::RaceSystem, std::make_unique<RaceSystem>()});
  systems.push_back({GameSystemId::BoostSystem, std::make_unique<BoostSystem>()});
  systems.push_back({GameSystemId::TuningSystem, std::make_unique<TuningSystem>()});
  systems.push_back({GameSystemId::FXSystem, std::make_unique<FXSystem>()});
  // Must come after the last push_back; an entry added later would stay at the end whatever its
  // id.
  OrderBySchedule(systems);
  return systems;
}

}  // namespace redline
