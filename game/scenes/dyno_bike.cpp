/*
 * Places the copy first, then dresses it: the fitted look goes on the model that placement
 * returns, not on the catalogue's template.
 */
#include "game/scenes/dyno_bike.h"

#include "game/scenes/bike_catalogue.h"

namespace redline {

Transform& PutBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player,
                         const std::array<bool, GameSettings::kTuningPartCount>& tunings) {
  Transform& model = PlaceBikeOnDyno(scene, mount, bike, player);
  ApplyFittedLook(model, bike, tunings);
  return model;
}

}  // namespace redline
