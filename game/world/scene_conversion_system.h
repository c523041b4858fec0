#pragma once
// The first member of the game's system group. Its pre-init step turns every
// marked scene object into an entity, so all provider entities exist before
// any game system's init step. Its run step converts objects requested at run
// time (the game itself makes no such request).
#include <vector>

#include "engine/ecs/ecs.h"
#include "engine/scene/scene.h"

namespace redline {

class SceneConversionSystem : public IEcsSystem {
 public:
  explicit SceneConversionSystem(Scene& scene) : scene_(&scene) {}

  void PreInit() override;
  void Run() override;
  void Destroy() override { convertWorld_ = nullptr; }

  // Converts `object` (and its marked descendants) in the next run step.
  void RequestConversion(GameObject& object) { requests_.push_back(object.ref()); }

  // Turns one marked object into an entity; returns the entity.
  static EcsEntity Convert(EcsWorld& world, GameObject& object);

  EcsWorld* convertWorld() const { return convertWorld_; }

 private:
  void ConvertTree(GameObject& object);

  Scene* scene_;
  EcsWorld* convertWorld_ = nullptr;
  std::vector<Ref<GameObject>> requests_;
};

}  // namespace redline
