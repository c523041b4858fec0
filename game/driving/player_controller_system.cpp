/*
 * Turns a mouse press into one new EarningMoneyState entity per player, and a release into the
 * removal of all such entities.
 */
#include "game/driving/player_controller_system.h"

#include "engine/runtime/engine.h"
#include "game/world/global_manager.h"

namespace redline {

void PlayerControllerSystem::Run() {
  if (world->Filter<Ecs::RaceEvent>().Count() > 0) return;
  const Input& input = GameInput();
  for ([[maybe_unused]] auto player : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>()) {
    if (input.GetMouseButtonDown()) {
      // A press on a button or panel belongs to the UI.
      if (input.IsPointerOverUI()) continue;
      world->Get<Ecs::EarningMoneyState>(world->NewEntity()) = {
          .timer = GlobalManager::gameSettings.startMoneyEarnTimer,
          .isRace = false,
      };
    } else if (input.GetMouseButtonUp()) {
      // The release has no UI test, so letting go over a panel still ends the earning that a press
      // elsewhere began.
      for (auto earning : world->Filter<Ecs::EarningMoneyState>()) world->DestroyEntity(earning);
    }
  }
}

}  // namespace redline
