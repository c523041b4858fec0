#include "game/driving/player_controller_system.h"

#include "engine/runtime/engine.h"
#include "game/world/global_manager.h"

namespace redline {

void PlayerControllerSystem::BindFilters() {
  _world = world;
  playerFilter = &world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>();
  earnFilter = &world->Filter<Ecs::EarningMoneyState>();
  raceFilter = &world->Filter<Ecs::RaceEvent>();
}

void PlayerControllerSystem::Run() {
  if (_world == nullptr) BindFilters();
  if (raceFilter->Count() > 0) return;
  const Input& input = GameInput();
  for ([[maybe_unused]] auto player : *playerFilter) {
    if (input.GetMouseButtonDown()) {
      // A press on a button or panel belongs to the UI.
      if (input.IsPointerOverUI()) continue;
      _world->Get<Ecs::EarningMoneyState>(_world->NewEntity()) = {
          .timer = GlobalManager::gameSettings.startMoneyEarnTimer,
          .isRace = false,
      };
    } else if (input.GetMouseButtonUp()) {
      for (auto earning : *earnFilter) _world->DestroyEntity(earning);
    }
  }
}

}  // namespace redline
