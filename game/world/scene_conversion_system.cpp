/*
 * Walks object trees parent first and turns each marked object into one entity filled by its
 * providers. PreInit starts from the scene's roots, Run from the objects queued since, and both go
 * through ConvertTree. Requests stay queued while convertWorld_ is null, before PreInit and after
 * Destroy.
 */
#include "game/world/scene_conversion_system.h"

#include "game/world/convert_to_entity.h"

namespace redline {

EcsEntity SceneConversionSystem::Convert(EcsWorld& world, GameObject& object) {
  ConvertToEntity* marker = object.GetComponent<ConvertToEntity>();
  // ConvertTree passes only marked objects, so the default mode serves direct callers.
  const ConversionMode mode = marker ? marker->mode : ConversionMode::ConvertAndInject;
  const EcsEntity entity = world.NewEntity();
  for (IEntityProvider* provider : object.GetComponents<IEntityProvider>()) {
    provider->Convert(world, entity);
    // Providers go in every mode, so converting a kept object again gives a new entity without
    // their values.
    object.RemoveComponent(*provider);
  }
  switch (mode) {
    case ConversionMode::ConvertAndInject:
      if (marker) object.RemoveComponent(*marker);
      break;
    case ConversionMode::ConvertAndDestroy:
      object.scene().Destroy(object);
      break;
    case ConversionMode::ConvertAndSave:
      break;
  }
  return entity;
}

void SceneConversionSystem::ConvertTree(GameObject& object) {
  // Every marked object, active or not: a screen that starts hidden may carry providers.
  if (object.GetComponent<ConvertToEntity>()) Convert(*world, object);
  // Snapshot: conversion may destroy children's markers but never reorders them.
  auto children = object.children();
  for (auto& child : children) ConvertTree(*child);
}

void SceneConversionSystem::PreInit() {
  convertWorld_ = world;
  auto roots = scene_->roots();
  for (auto& root : roots) ConvertTree(*root);
}

void SceneConversionSystem::Run() {
  if (requests_.empty() || !convertWorld_) return;
  // Requests made during conversion land in the emptied list and wait for the next run.
  auto requests = std::move(requests_);
  requests_.clear();
  for (auto& request : requests)
    if (GameObject* object = request.get()) ConvertTree(*object);
}

}  // namespace redline
