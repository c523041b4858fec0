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
// The enemy rides at the player's left (lower x, the race camera looking down +z).
inline constexpr float kRivalEnginePan = -0.55f;

void AddRivalEngineSound(Transform& enemyBike, const EngineVoice& voice);

}  // namespace redline
