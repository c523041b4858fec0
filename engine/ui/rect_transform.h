#pragma once
// UI layout: a rectangle placed inside its parent's rectangle by anchors,
// pivot, anchored position and size delta. The root canvas spans the whole
// screen in canvas units (screen pixels / scale factor).
//
// The object's Transform adds its local scale (x, y) about the pivot and its
// local position (x, y, in parent units) to the pivot's place, so punch-scale
// and move tweens on UI objects show on screen and in hit tests alike; its
// rotation and z are not part of UI layout. An object under a canvas without a RectTransform
// fills its parent's rectangle.
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace redline {

class Canvas;
class GameObject;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  Vector2 pivot{0.5f};
  Vector2 anchoredPosition{0.0f};  // pivot offset from the anchor reference point, in parent units
  Vector2 sizeDelta{100.0f};       // size beyond the anchors' span, in parent units

  // The rectangle in its own units, relative to the pivot.
  Rect rect() const;
  // In the root canvas's units, origin at the canvas's bottom-left corner.
  Rect CanvasRect() const;
  // In screen pixels, origin bottom-left.
  Rect ScreenRect() const;
};

// Where an object's rectangle lies: its rectangle in its own units and the
// map from those units to screen pixels (screen = origin + scale * local).
struct UiPlacement {
  Rect local;
  Vector2 origin{0.0f};
  Vector2 scale{1.0f};

  Vector2 ToScreen(Vector2 localPoint) const { return origin + scale * localPoint; }
  Rect ToScreen(const Rect& localRect) const {
    return Rect::FromCorners(ToScreen(localRect.min), ToScreen(localRect.max));
  }
  Rect ScreenRect() const { return ToScreen(local); }
};

// The placement of `object`, found by walking up to its root canvas. An
// object under no canvas is laid out in the screen at scale 1.
UiPlacement PlaceOnScreen(const GameObject& object);
// The placement of `child` given its parent's; used to lay out a whole tree top down.
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);
// A root canvas spans the screen; its own RectTransform is ignored.
UiPlacement PlaceRootCanvas(const Canvas& canvas);

// The outermost canvas above or on `object`, or nullptr.
Canvas* RootCanvasOf(const GameObject& object);
// Pixels per canvas unit for `object` (1 when under no canvas).
float ScaleFactorOf(const GameObject& object);

}  // namespace redline
