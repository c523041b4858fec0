#pragma once
// The one rule for how a bike stands on the dyno: a copy of its template,
// named "BikeModel", is the mount's first child at the model height and the
// template's forward offset, unrotated; the player's wheels are the copy's
// first two children and its exhaust points the template's. The scene uses
// it when it is built, the bike system whenever the bike changes.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/world/bike.h"
#include "game/world/components.h"

namespace redline {

// The model hangs this high above the mount (model units), with no rotation.
inline constexpr float kDynoModelHeight = 0.5f;

// On a model placed by PlaceBikeOnDyno: the template it is a copy of.
class DynoBikeOrigin : public ComponentOf<DynoBikeOrigin> {
 public:
  Ref<const Bike> bike;
};

// Replaces the mount's model (its first child, destroyed at the end of the
// frame) with an active copy of `bike`, and points `player`'s wheels and fire
// offsets at it. Returns the copy's transform.
Transform& PlaceBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player);

// The mount's model when it is a copy of `bike` that is staying, else nullptr.
Transform* ModelOnDynoOf(const Transform& mount, const Bike& bike);

}  // namespace redline
