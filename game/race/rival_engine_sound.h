#pragma once
// The rival's engine in a race: a second engine-sound generator on the
// enemy's race bike, heard beside the player's (quieter, to one side). It
// follows the player's RPM a little lower, so the game still feeds only the
// player's generator; it goes with the bike when the race ends.
#include "engine/graphics/engine_voice.h"

namespace redline {

class Transform;

inline constexpr float kRivalEngineVolume = 0.45f;
inline constexpr float kRivalEngineRpmShare = 0.93f;
// The race camera looks at the player from behind his right (+x, +z); the
// enemy, further along -x, shows to the right of him on the screen.
inline constexpr float kRivalEnginePan = 0.4f;

void AddRivalEngineSound(Transform& enemyBike, const EngineVoice& voice);

}  // namespace redline
