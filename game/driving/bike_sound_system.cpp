/*
 * Copies each player's RPM into its sound generator; running it before AccelerationSystem would
 * make the sound lag the needle by a frame.
 */
#include "game/driving/bike_sound_system.h"

#include "engine/graphics/engine_sound_generator.h"

namespace redline {

void BikeSoundSystem::Run() {
  for (auto entry : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent, Ecs::BikeSoundComponent>()) {
    EngineSoundGenerator* generator = entry.Get<Ecs::BikeSoundComponent>().soundController.get();
    if (generator == nullptr) continue;
    generator->currentRpm = static_cast<float>(entry.Get<Ecs::PlayerTag>().rpm);
  }
}

}  // namespace redline
