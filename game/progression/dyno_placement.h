#pragma once
// The one rule for how a bike stands on the dyno: a copy of its template,
// named "BikeModel", is the mount's first child at the model height and the
// template's forward offset, unrotated; the player's wheels are the copy's
// first two children and its exhaust points the template's. The scene uses
// it when it is built, the bike system whenever the bike changes.
#include "engine/scene/scene.h"
#include "game/world/bike.h"
#include "game/world/components.h"

namespace redline {

// The model hangs this high above the mount (model units), with no rotation.
inline constexpr float kDynoModelHeight = 0.5f;

// Replaces the mount's model (its first child, destroyed at the end of the
// frame) with an active copy of `bike`, and points `player`'s wheels and fire
// offsets at it. Returns the copy's transform.
Transform& PlaceBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player);

}  // namespace redline
