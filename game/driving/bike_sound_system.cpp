#include "game/driving/bike_sound_system.h"

#include "engine/graphics/engine_sound_generator.h"

namespace redline {

void BikeSoundSystem::Run() {
  if (playerFilter == nullptr)
    playerFilter = &world->Filter<Ecs::PlayerTag, Ecs::TransformComponent, Ecs::BikeSoundComponent>();
  for (auto entry : *playerFilter) {
    EngineSoundGenerator* generator = entry.Get<Ecs::BikeSoundComponent>().soundController.get();
    if (generator == nullptr) continue;
    generator->currentRpm = static_cast<float>(entry.Get<Ecs::PlayerTag>().rpm);
  }
}

}  // namespace redline
