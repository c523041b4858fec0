/*
 * Checks the fixed order in which the game systems are scheduled. A system's slot is its index in
 * kGameSystemNames, and OrderBySchedule sorts a list of systems by slot in place, whatever order
 * they were added in. It accepts a list that lacks some systems but throws std::logic_error when
 * one occurs twice.
 */
#include "game/world/system_schedule.h"

#include <gtest/gtest.h>

namespace redline {
namespace {

TEST(SystemSchedule, TheTwelveSystemsHaveTheirFixedPlaces) {
  const std::vector<std::string_view> order{"PlayerControllerSystem",
                                            "EarnMoneySystem",
                                            "UpgradeCheckSystem",
                                            "UpgradeSystem",
                                            "AccelerationSystem",
                                            "AddMoneySystem",
                                            "BikeSoundSystem",
                                            "BikesSystem",
                                            "RaceSystem",
                                            "BoostSystem",
                                            "TuningSystem",
                                            "FXSystem"};
  // Stops the test on a mismatch, so the loop below cannot index past the end of the shorter list.
  ASSERT_EQ(kGameSystemNames.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(kGameSystemNames[i], order[i]) << i;
  EXPECT_EQ(NameOf(GameSystemId::UpgradeCheckSystem), "UpgradeCheckSystem");
}

TEST(SystemSchedule, SystemsAreOrderedBySlotWhateverTheOrderTheyAreMadeIn) {
  std::vector<ScheduledSystem> systems;
  // By the table above these have slots 11, 0, 8, 2 and 3, so the sorted order is 0, 2, 3, 8, 11.
  // The gaps between them are allowed.
  for (GameSystemId id :
       {GameSystemId::FXSystem, GameSystemId::PlayerControllerSystem, GameSystemId::RaceSystem,
        GameSystemId::UpgradeCheckSystem, GameSystemId::UpgradeSystem})
    systems.push_back({id, std::make_unique<IEcsSystem>()});
  OrderBySchedule(systems);
  std::vector<GameSystemId> ids;
  for (auto& s : systems) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<GameSystemId>{GameSystemId::PlayerControllerSystem,
                                            GameSystemId::UpgradeCheckSystem, GameSystemId::UpgradeSystem,
                                            GameSystemId::RaceSystem, GameSystemId::FXSystem}));
}

TEST(SystemSchedule, ASystemTwiceIsRefusedByName) {
  std::vector<ScheduledSystem> systems;
  systems.push_back({GameSystemId::BikesSystem, std::make_unique<IEcsSystem>()});
  systems.push_back({GameSystemId::BikesSystem, std::make_unique<IEcsSystem>()});
  try {
    OrderBySchedule(systems);
    // FAIL returns from the test at once. Reaching it means that the repeated system was accepted.
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("BikesSystem twice"), std::string::npos);
  }
}

}  // namespace
}  // namespace redline
