#pragma once
// Visits every object active in the hierarchy, depth first in hierarchy
// order, without building lists (the passes walk the scene every frame).
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace redline::render {

namespace detail {
template <class Visit>
void VisitActive(const GameObject& object, Visit& visit) {
  if (!object.activeSelf()) return;
  visit(object);
  for (const auto& child : object.children()) VisitActive(*child, visit);
}
}  // namespace detail

template <class Visit>
void ForEachActiveObject(const Scene& scene, Visit&& visit) {
  for (const auto& root : scene.roots()) detail::VisitActive(*root, visit);
}

// Calls visit(component) for every component of type T on an active object.
template <class T, class Visit>
void ForEachActiveComponent(const Scene& scene, Visit&& visit) {
  ForEachActiveObject(scene, [&visit](const GameObject& object) {
    for (const auto& component : object.components())
      if (auto* typed = dynamic_cast<T*>(component.get())) visit(*typed);
  });
}

}  // namespace redline::render
