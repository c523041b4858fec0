/*
 * Clones the template under the mount, gives it a fixed local pose and refreshes what the player
 * holds about it.
 */
#include "game/progression/dyno_placement.h"

namespace redline {

Transform& PlaceBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player) {
  if (mount.childCount() > 0) scene.Destroy(mount.GetChild(0).gameObject());
  GameObject& copy = scene.Instantiate(bike.gameObject(), &mount.gameObject());
  copy.SetName("BikeModel");
  // The old model is still a child until the frame ends; index 0 puts the copy where GetChild(0)
  // looks at the next change.
  copy.SetSiblingIndex(0);
  copy.SetActive(true);
  Transform& model = copy.transform();
  model.localPosition = {0.0f, kDynoModelHeight, bike.garageOffsetZ};
  model.localRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  player.fireOffsets = bike.fireOffsets;
  player.wheels = {model.GetChild(0).ref(), model.GetChild(1).ref()};
  return model;
}

}  // namespace redline
