#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform.h"

namespace redline {

Rect RectMask2D::ClipRect(const UiPlacement& placement) const {
  const Rect inner{placement.local.min + Vector2(padding.x, padding.y),
                   placement.local.max - Vector2(padding.z, padding.w)};
  // Padding larger than the rectangle leaves nothing visible rather than an inverted clip.
  if (inner.width() < 0.0f || inner.height() < 0.0f) return Rect{Vector2(1.0f), Vector2(0.0f)};
  return placement.ToScreen(inner);
}

}  // namespace redline
