/*
 * Flips a rectangle from y up to y down and scales it from pixels to window units.
 */
#include "render/cheatpanel/panel_window_area.h"


namespace redline::render {

WindowArea ScreenRectToWindowArea(const Rect& screenRect, Vector2 drawableSize, Vector2 pixelsPerWindowUnit) {
  const Vector2 ratio(pixelsPerWindowUnit.x > 0.0f ? pixelsPerWindowUnit.x : 1.0f,
                      pixelsPerWindowUnit.y > 0.0f ? pixelsPerWindowUnit.y : 1.0f);
  // With a drawable 1000 high and max.y = 900, the top edge lies 100 pixels down, or 50 units at a
  // ratio of 2.
  const Vector2 topLeftPixels(screenRect.min.x, drawableSize.y - screenRect.max.y);
  return {topLeftPixels / ratio, screenRect.size() / ratio};
}

}  // namespace redline::render
