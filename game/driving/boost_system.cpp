/*
 * Applies one countdown template to both boost kinds, each entity keeping its own timer.
 */
#include "game/driving/boost_system.h"

#include "engine/runtime/engine.h"

namespace redline {

void BoostSystem::Run() {
  CountDown<Ecs::BoostUnlimitedStaminaState>();
  CountDown<Ecs::BoostIncomeState>();
}

template <class BoostState>
void BoostSystem::CountDown() {
  for (auto entry : world->Filter<BoostState>()) {
    float& timer = entry.template Get<BoostState>().timer;
    // A timer that drops below 0 here still leaves its boost active until the next run.
    if (timer > 0.0f) {
      timer -= GameTime().deltaTime;
    } else {
      world->DestroyEntity(entry);
    }
  }
}

}  // namespace redline
