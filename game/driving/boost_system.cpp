#include "game/driving/boost_system.h"

#include "engine/runtime/engine.h"

namespace redline {

void BoostSystem::Run() {
  if (staminaFilter == nullptr) {
    staminaFilter = &world->Filter<Ecs::BoostUnlimitedStaminaState>();
    incomeFilter = &world->Filter<Ecs::BoostIncomeState>();
  }
  CountDown(*staminaFilter);
  CountDown(*incomeFilter);
}

template <class BoostState>
void BoostSystem::CountDown(EcsFilter<BoostState>& filter) {
  for (auto entry : filter) {
    float& timer = entry.template Get<BoostState>().timer;
    if (timer > 0.0f) {
      timer -= GameTime().deltaTime;
    } else {
      world->DestroyEntity(entry);
    }
  }
}

}  // namespace redline
