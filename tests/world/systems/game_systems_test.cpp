/*
 * Checks that the built systems have strictly rising ids, which also rules out duplicates, and
 * that none is null.
 */
#include "game/systems/game_systems.h"

#include <gtest/gtest.h>

namespace redline {
namespace {

TEST(GameSystems, TheBuildsSystemsComeInScheduleOrder) {
  auto systems = MakeGameSystems();
  for (std::size_t i = 1; i < systems.size(); ++i) EXPECT_LT(systems[i - 1].id, systems[i].id);
  for (const auto& entry : systems) EXPECT_NE(entry.system, nullptr) << NameOf(entry.id);
}

}  // namespace
}  // namespace redline
