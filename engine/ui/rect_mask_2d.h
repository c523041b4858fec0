#pragma once
// Clips the drawing and the hit testing of its object and everything below
// it to its rectangle, shrunk by `padding` in its own units.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace redline {

class GameObject;
struct UiPlacement;

class RectMask2D : public ComponentOf<RectMask2D> {
 public:
  Vector4 padding{0.0f};  // left, bottom, right, top

  // The clip rectangle in screen pixels for the mask's placement.
  Rect ClipRect(const UiPlacement& placement) const;
};

}  // namespace redline
