#pragma once
// Putting a bike from the catalogue on the dyno: a copy of its template
// becomes the mount's first child, the player's wheels and exhaust points
// follow it, and its saved fitted parts show shiny.
#include <array>

#include "engine/scene/scene.h"
#include "game/world/bike.h"
#include "game/world/components.h"
#include "game/world/game_settings.h"

namespace redline {

// The model hangs this high above the mount, with no rotation.
inline constexpr float kDynoModelHeight = 0.5f;

// Replaces the mount's model (its first child, destroyed at the end of the
// frame) with a copy of `bike` named "BikeModel" at (0, kDynoModelHeight,
// garageOffsetZ), and points `player`'s wheels and fire offsets at it.
Transform& PutBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player,
                         const std::array<bool, GameSettings::kTuningPartCount>& tunings);

}  // namespace redline
