/*
 * Finds what the pointer hits by replaying the drawing order. RaycastTopmost sorts the root
 * canvases and tries them from the top down, and for each a TreeWalk goes depth first through the
 * hierarchy, passing placement and clip down from parent to child. SelectableFor then climbs the
 * other way, from the hit graphic to the control that owns it.
 */
#include "engine/ui/ui_raycast.h"

#include <algorithm>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace redline {
namespace {

struct TreeWalk {
  Vector2 point;
  Graphic* hit = nullptr;

  void Visit(const GameObject& object, const UiPlacement& placement, std::optional<Rect> clip) {
    if (!object.activeSelf()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
      if (!group->blocksRaycasts) return;  // nothing below can be hit
    for (const RectMask2D* mask : object.GetComponents<RectMask2D>()) {
      const Rect maskClip = mask->ClipRect(placement);
      // The clip is passed by value, so it narrows for this object's subtree and leaves its
      // siblings alone. An empty optional means no mask so far, not an empty rectangle.
      clip = clip ? clip->Intersect(maskClip) : maskClip;
    }
    if (!clip || clip->Contains(point)) {
      const bool inside = placement.ScreenRect().Contains(point);
      // A later graphic overwrites an earlier one, so the last drawn remains when the walk ends.
      for (Graphic* graphic : object.GetComponents<Graphic>())
        if (inside && graphic->raycastTarget && graphic->isActiveAndEnabled()) hit = graphic;
    }
    // Children are visited even when the point misses this object, since they may extend beyond
    // its rectangle.
    for (const auto& child : object.children()) Visit(*child, PlaceChild(placement, *child), clip);
  }
};

// The walk starts at the canvas object, so groups on its ancestors have to be checked separately.
bool BlockedAbove(const GameObject& canvasObject) {
  const GameObject* parent = canvasObject.parent();
  return parent && !GroupsBlockRaycasts(*parent);
}

}  // namespace

Graphic* RaycastTopmost(const Scene& scene, Vector2 screenPoint) {
  std::vector<Canvas*> canvases;
  // Nested canvases are left out because the walk of their root canvas reaches them as ordinary
  // children.
  for (Canvas* canvas : scene.FindComponents<Canvas>())
    if (canvas->isRootCanvas()) canvases.push_back(canvas);
  // FindComponents lists in hierarchy order; a stable sort keeps it among equal orders.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Canvases A, B, C with orders 0, 5, 0 sort to A, C, B and are tried as B, C, A.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const GameObject& root = (*it)->gameObject();
    if (BlockedAbove(root)) continue;
    TreeWalk walk{screenPoint};
    walk.Visit(root, PlaceRootCanvas(**it), std::nullopt);
    if (walk.hit) return walk.hit;
  }
  return nullptr;
}

Selectable* SelectableFor(Graphic* graphic) {
  if (!graphic) return nullptr;
  for (const GameObject* up = &graphic->gameObject(); up; up = up->parent())
    for (Selectable* selectable : up->GetComponents<Selectable>())
      if (selectable->isActiveAndEnabled()) return selectable;
  return nullptr;
}

}  // namespace redline
