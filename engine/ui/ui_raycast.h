#pragma once
// The UI hit test. Canvases are searched from the topmost (highest
// sortingOrder; among equals the later in the hierarchy); inside a canvas the
// last drawn (later in hierarchy order) wins. A graphic is hit when it is
// active and enabled, raycastTarget is set, the point lies in its screen rect
// and inside every RectMask2D above it (its own included), and no canvas
// group above it has blocksRaycasts off.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace redline {

class Canvas;
class Graphic;
class Scene;
class Selectable;

// The topmost graphic under `screenPoint` (pixels, origin bottom-left), or nullptr.
Graphic* RaycastTopmost(const Scene& scene, Vector2 screenPoint);

// RaycastTopmost for each of `screenPoints` in one walk over the UI: entry i
// answers point i.
std::vector<Graphic*> RaycastTopmost(const Scene& scene, std::span<const Vector2> screenPoints);

// The root canvases a hit test searches, in the order it searches them
// (topmost first). A caller that tests often and knows the canvases do not
// change keeps them and passes them to the overload below.
std::vector<Canvas*> RaycastCanvases(const Scene& scene);
std::vector<Graphic*> RaycastTopmost(std::span<Canvas* const> canvases, std::span<const Vector2> screenPoints);

// The control a pointer on `graphic` talks to: the nearest active and enabled
// Selectable on its object or above it, interactable or not, or nullptr.
Selectable* SelectableFor(Graphic* graphic);

}  // namespace redline
