#pragma once
// A screen-space overlay canvas: the root of a UI tree. Canvases draw in
// ascending sortingOrder (equal orders in hierarchy order), so the last drawn
// is on top and catches the pointer first.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace redline {

class Canvas : public ComponentOf<Canvas> {
 public:
  int sortingOrder = 0;

  // Pixels per canvas unit: the CanvasScaler's on the same object, else 1.
  float scaleFactor() const;
  // Whether this is the outermost canvas of its tree (nested canvases lay out like plain rects).
  bool isRootCanvas() const;
};

// The screen size in pixels the UI lays out against (the engine's input).
Vector2 UiScreenSize();

}  // namespace redline
