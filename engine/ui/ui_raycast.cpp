/*
 * Finds the graphic under each of several points. RaycastCanvases fixes the search order, then the
 * overload taking canvases walks each tree once for the points that no higher canvas has answered.
 * Within a tree later hits overwrite earlier ones, while between canvases the first answer stands.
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

// One canvas's walk: the last hit graphic for every point still open (a
// point answered by a canvas above is not looked at).
struct TreeWalk {
  std::span<const Vector2> points;
  std::vector<char> open;  // the points this canvas may answer
  std::vector<Graphic*> canvasHits;

  // The clip is passed by value, so a mask narrows it for this object and its descendants but not
  // for its siblings.
  void Visit(const GameObject& object, const UiPlacement& placement, std::optional<Rect> clip) {
    if (!object.activeSelf()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
      if (!group->blocksRaycasts) return;  // nothing below can be hit
    for (const RectMask2D* mask : object.GetComponents<RectMask2D>()) {
      const Rect maskClip = mask->ClipRect(placement);
      // Masks that do not overlap give an inverted rectangle, which contains no point and stays
      // inverted through further intersections.
      clip = clip ? clip->Intersect(maskClip) : maskClip;
    }
    const Rect rect = placement.ScreenRect();
    std::vector<Graphic*> graphics;
    bool fetched = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!open[i] || (clip && !clip->Contains(points[i])) || !rect.Contains(points[i])) continue;
      // Graphics are fetched once, and only when an open point falls inside the rectangle.
      if (!fetched) {
        graphics = object.GetComponents<Graphic>();
        fetched = true;
      }
      // No early exit: the last match must win, and children visited afterwards overwrite it in
      // turn.
      for (Graphic* graphic : graphics)
        if (graphic->raycastTarget && graphic->isActiveAndEnabled()) canvasHits[i] = graphic;
    }
    // Children are visited even when every point misses this rectangle, since they may extend
    // beyond it.
    for (const auto& child : object.children()) Visit(*child, PlaceChild(placement, *child), clip);
  }
};

// Visit starts at the canvas object itself, so groups on the objects above it have to be checked
// separately.
bool BlockedAbove(const GameObject& canvasObject) {
  const GameObject* parent = canvasObject.parent();
  return parent && !GroupsBlockRaycasts(*parent);
}

}  // namespace

Graphic* RaycastTopmost(const Scene& scene, Vector2 screenPoint) {
  return RaycastTopmost(scene, std::span<const Vector2>(&screenPoint, 1)).front();
}

std::vector<Graphic*> RaycastTopmost(const Scene& scene, std::span<const Vector2> screenPoints) {
  const std::vector<Canvas*> canvases = RaycastCanvases(scene);
  return RaycastTopmost(canvases, screenPoints);
}

std::vector<Canvas*> RaycastCanvases(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : scene.FindComponents<Canvas>())
    if (canvas->isRootCanvas()) canvases.push_back(canvas);
  // FindComponents lists in hierarchy order; a stable sort keeps it among
  // equal orders, and the search goes from the last (the topmost) down.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Reversing also flips equals: A, B and C with orders 0, 1 and 1 are searched as C, B, A.
  std::reverse(canvases.begin(), canvases.end());
  return canvases;
}

std::vector<Graphic*> RaycastTopmost(std::span<Canvas* const> canvases, std::span<const Vector2> screenPoints) {
  std::vector<Graphic*> hits(screenPoints.size(), nullptr);
  std::size_t answered = 0;
  // Ends as soon as every point has its graphic; with no points, no tree is walked.
  for (auto it = canvases.begin(); it != canvases.end() && answered < hits.size(); ++it) {
    const GameObject& root = (*it)->gameObject();
    if (BlockedAbove(root)) continue;
    TreeWalk walk{screenPoints, std::vector<char>(hits.size()), std::vector<Graphic*>(hits.size(), nullptr)};
    // Closing the answered points keeps a lower canvas from replacing a hit from a higher one.
    for (std::size_t i = 0; i < hits.size(); ++i) walk.open[i] = hits[i] == nullptr;
    walk.Visit(root, PlaceRootCanvas(**it), std::nullopt);
    for (std::size_t i = 0; i < hits.size(); ++i)
      if (walk.open[i] && walk.canvasHits[i] != nullptr) {
        hits[i] = walk.canvasHits[i];
        ++answered;
      }
  }
  return hits;
}

Selectable* SelectableFor(Graphic* graphic) {
  if (!graphic) return nullptr;
  // A disabled control does not end the climb, so an enabled one further up can still be returned.
  for (const GameObject* up = &graphic->gameObject(); up; up = up->parent())
    for (Selectable* selectable : up->GetComponents<Selectable>())
      if (selectable->isActiveAndEnabled()) return selectable;
  return nullptr;
}

}  // namespace redline
