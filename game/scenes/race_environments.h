#pragma once
// The race's surroundings: three environment templates, each a straight
// two-lane road from the garage's front to past the finish with its own
// ground, sky, light and roadside things. The race instantiates one at the
// origin, unrotated, so the templates are built in world coordinates.
#include <array>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/race/race_tunables.h"
#include "game/scenes/bike_catalogue.h"
#include "game/scenes/garage_set.h"

namespace redline {

// Where the race bikes' tyres roll: a bike model's origin is
// kBikeOriginAboveGround above it.
inline constexpr float kRaceRoadY = race::kPlayerRaceBikePosition.y - kBikeOriginAboveGround;
// Lane centres: where the race puts the player's race bike and the enemy's.
inline constexpr float kPlayerLaneX = race::kPlayerRaceBikePosition.x;
inline constexpr float kEnemyLaneX = race::kEnemyRaceBikePosition.x;
// The road starts where the garage's floor (y = 0) ends and runs past where
// the pivots stop (360 from their start).
inline constexpr float kRaceRoadStartZ = kGarageFloorFrontZ;
inline constexpr float kRaceRoadEndZ = 390.0f;
inline constexpr float kRaceStartLineZ = race::kPlayerRaceBikePosition.z;
// The race is decided when the player's pivot passes kRaceDecidedAtZ; the line
// is drawn just beyond, where the bike's front wheel is then.
inline constexpr float kRaceFinishLineZ = race::kRaceDecidedAtZ + 2.0f;

inline constexpr int kRaceEnvironmentCount = race::kEnvironmentCount;
// Meshes per environment: software GL on two cores draws a race frame at
// 540x960 in time with this many on top of the two bikes.
inline constexpr int kRaceEnvironmentMeshBudget = 150;
// The environments' sun and sky outrank the garage's key and room light
// (priority 0) while one is shown.
inline constexpr int kRaceLightPriority = 1;

// Three environment templates under an inactive root "RaceEnvironmentTemplates",
// named "RaceEnvironment0".."RaceEnvironment2": a sunny desert highway, a
// city at dusk and a night track with street lamps.
std::array<Ref<GameObject>, kRaceEnvironmentCount> BuildRaceEnvironments(Scene& scene);

}  // namespace redline
