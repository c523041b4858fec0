/*
 * Adds an engine-sound generator to the enemy bike's own object and sets it up in one go, with the
 * caller choosing only the voice.
 */
#include "game/race/rival_engine_sound.h"

#include "engine/graphics/engine_sound_generator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace redline {

void AddRivalEngineSound(Transform& enemyBike, const EngineVoice& voice) {
  auto& generator = enemyBike.gameObject().AddComponent<EngineSoundGenerator>();
  generator.voice = voice;
  generator.volume = kRivalEngineVolume;
  generator.followsLeader = true;
  // With the share at 0.93, 10000 RPM on the player's engine gives 9300 here.
  generator.rpmShare = kRivalEngineRpmShare;
  generator.pan = kRivalEnginePan;
}

}  // namespace redline
