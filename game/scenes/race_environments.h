#pragma once
// The race's surroundings: three environment templates, each a straight
// two-lane road from the garage's front to past the finish with its own
// ground, sky, light and roadside things. The race instantiates one at the
// origin, unrotated, so the templates are built in world coordinates.
#include <array>

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace redline {

// Where the race bikes' tyres roll: a bike model's origin is
// kBikeOriginAboveGround above it and the race puts the models at y = -0.08.
inline constexpr float kRaceRoadY = -0.53f;
// Lane centres: the player's race bike and the enemy's.
inline constexpr float kPlayerLaneX = 1.85f;
inline constexpr float kEnemyLaneX = -1.5f;
// The road starts where the garage's floor (y = 0) ends and runs past where
// the pivots stop (360 from their start).
inline constexpr float kRaceRoadStartZ = -6.5f;
inline constexpr float kRaceRoadEndZ = 390.0f;
inline constexpr float kRaceStartLineZ = 0.0f;
// The race is decided when the player's pivot passes z = 270; the line is
// drawn just beyond, where the bike's front wheel is then.
inline constexpr float kRaceFinishLineZ = 272.0f;

inline constexpr int kRaceEnvironmentCount = 3;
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
