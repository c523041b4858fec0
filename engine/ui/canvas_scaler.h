#pragma once
// Scales a canvas with the screen: the scale factor blends, on a log scale,
// between width/referenceWidth (match 0) and height/referenceHeight (match 1),
// so a match of 0.5 is the geometric mean of the two.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace redline {

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // used with ConstantPixelSize
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height; clamped when used

  // The scale factor for a screen of `screenSize` pixels.
  float ScaleFactorFor(Vector2 screenSize) const;
  // The scale factor for the current screen.
  float CurrentScaleFactor() const;
};

}  // namespace redline
