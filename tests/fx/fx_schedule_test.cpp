/*
 * Checks that the game's system list ends with the effect system, which lets it handle requests
 * raised earlier in the same pass.
 */
#include <gtest/gtest.h>

#include "game/fx/fx_system.h"
#include "game/systems/game_systems.h"

namespace redline {
namespace {

TEST(FxSchedule, TheEffectSystemRunsLast) {
  auto systems = MakeGameSystems();
  ASSERT_FALSE(systems.empty());
  EXPECT_EQ(systems.back().id, GameSystemId::FXSystem);
  EXPECT_NE(dynamic_cast<FXSystem*>(systems.back().system.get()), nullptr);
}

}  // namespace
}  // namespace redline
