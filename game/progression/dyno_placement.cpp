#include "game/progression/dyno_placement.h"

#include <memory>

namespace redline {

Transform& PlaceBikeOnDyno(Scene& scene, Transform& mount, const Bike& bike, Ecs::PlayerTag& player) {
  if (mount.childCount() > 0) scene.Destroy(mount.GetChild(0).gameObject());
  GameObject& copy = scene.Instantiate(bike.gameObject(), &mount.gameObject());
  copy.SetName("BikeModel");
  copy.SetSiblingIndex(0);
  copy.SetActive(true);
  copy.AddComponent<DynoBikeOrigin>().bike = std::static_pointer_cast<const Bike>(bike.shared_from_this());
  Transform& model = copy.transform();
  model.localPosition = {0.0f, kDynoModelHeight, bike.garageOffsetZ};
  model.localRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  player.fireOffsets = bike.fireOffsets;
  player.wheels = {model.GetChild(0).ref(), model.GetChild(1).ref()};
  return model;
}

Transform* ModelOnDynoOf(const Transform& mount, const Bike& bike) {
  if (mount.childCount() == 0) return nullptr;
  Transform& model = mount.GetChild(0);
  if (model.gameObject().IsDestroyPending()) return nullptr;
  const DynoBikeOrigin* origin = model.gameObject().GetComponent<DynoBikeOrigin>();
  return origin != nullptr && origin->bike.get() == &bike ? &model : nullptr;
}

}  // namespace redline
