#pragma once
// Putting a bike from the catalogue on the dyno: a copy of its template
// becomes the mount's first child, the player's wheels and exhaust points
// follow it, and its saved fitted parts show shiny.
#include <array>

#include "engine/scene/scene.h"
#include "game/progression/dyno_placement.h"
#include "game/world/bike.h"
#include "game/world/components.h"
#include "game/world/game_settings.h"

namespace redline {

// Places a copy of `bike` on the dyno by the one placement rule
// (PlaceBikeOnDyno) and dresses its fitted parts.
Transform& PutBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player,
                         const std::array<bool, GameSettings::kTuningPartCount>& tunings);

}  // namespace redline
