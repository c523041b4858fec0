/*
 * Pushes each player's RPM and the current bike's engine voice into that player's sound generator,
 * sharing one voice lookup per run.
 */
#include "game/driving/bike_sound_system.h"

#include "engine/graphics/engine_sound_generator.h"
#include "game/world/bike.h"

namespace redline {
namespace {

// The voice of the bike on the dyno; nothing when the catalogue has no such bike.
const EngineVoice* CurrentVoice(EcsWorld& world) {
  for (auto entry : world.Filter<Ecs::GameComponent>()) {
    // Each path through the body returns, so only the first game entity counts.
    const Ecs::GameComponent& game = entry.Get<Ecs::GameComponent>();
    if (game.currentBike < 0 || game.currentBike >= int(game.bikes.size())) return nullptr;
    const Bike* bike = game.bikes[std::size_t(game.currentBike)].get();
    return bike ? &bike->engineVoice : nullptr;
  }
  return nullptr;
}

}  // namespace

void BikeSoundSystem::Run() {
  const EngineVoice* voice = nullptr;
  // A separate flag, because a null voice is also a valid lookup result and must not trigger
  // another search.
  bool voiceLooked = false;
  for (auto entry : world->Filter<Ecs::PlayerTag, Ecs::TransformComponent, Ecs::BikeSoundComponent>()) {
    EngineSoundGenerator* generator = entry.Get<Ecs::BikeSoundComponent>().soundController.get();
    if (generator == nullptr) continue;
    generator->currentRpm = static_cast<float>(entry.Get<Ecs::PlayerTag>().rpm);
    if (!voiceLooked) voice = CurrentVoice(*world);
    voiceLooked = true;
    // Without a voice the generator keeps its previous one.
    if (voice) generator->voice = *voice;
  }
}

}  // namespace redline
