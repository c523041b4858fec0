/*
 * Turns a screen size into a canvas scale factor, either fixed or blended from the width and
 * height ratios.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/canvas.h"

namespace redline {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    throw std::invalid_argument("CanvasScaler: referenceResolution must be positive on both axes");
  // A zero or negative size has no finite logarithm to blend.
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f)
    throw std::invalid_argument("CanvasScaler: the screen size must be positive on both axes");
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // For a 2160x1920 screen against 1080x1920 the logs are 1 and 0; a match of 0.5 gives 2^0.5,
  // about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::CurrentScaleFactor() const {
  return ScaleFactorFor(UiScreenSize());
}

}  // namespace redline
