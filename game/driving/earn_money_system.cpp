/*
 * Counts down each garage earning state and, once its timer is spent, creates one AddMoneyEvent
 * per player; AddMoneySystem then changes the balance.
 */
#include "game/driving/earn_money_system.h"

#include "engine/runtime/engine.h"
#include "game/world/global_manager.h"

namespace redline {

void EarnMoneySystem::Run() {
  for (auto entry : world->Filter<Ecs::EarningMoneyState>()) {
    Ecs::EarningMoneyState& earning = entry.Get<Ecs::EarningMoneyState>();
    if (earning.isRace) continue;
    // The frame that brings the timer to 0 only counts; the next one pays.
    if (earning.timer > 0.0f) {
      earning.timer -= GameTime().deltaTime;
      continue;
    }
    // The timer is set, not added to, so overshoot is dropped: one at -0.01 restarts with the full
    // interval.
    earning.timer = GlobalManager::gameSettings.moneyEarnTimer;
    for (auto player : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent>()) {
      const Ecs::PlayerTag& tag = player.Get<Ecs::PlayerTag>();
      const Transform& bike = player.Get<Ecs::TransformComponent>().transform->GetChild(0);
      world->Get<Ecs::AddMoneyEvent>(world->NewEntity()) = {
          .count = tag.moneyEarning,
          .pos = bike.position() + tag.wheelOffset,
      };
    }
  }
}

}  // namespace redline
