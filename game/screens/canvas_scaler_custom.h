#pragma once
// Picks how the canvas on its object scales with the screen: by the height on
// large screens of ordinary proportions (tablets), by the width everywhere
// else, so a tall phone never cuts the portrait layout at its sides.
//
// It decides at start from the screen's size in pixels and its dots per inch,
// and again whenever the window changes size or moves to another screen.
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_scaler.h"

namespace redline {

class CanvasScalerCustom : public BehaviourOf<CanvasScalerCustom> {
 public:
  // A screen larger than this diagonal, in inches, whose longer side is less
  // than twice its shorter side, matches the height.
  static constexpr float kTabletDiagonalInches = 6.5f;
  static constexpr int kTallRatio = 2;

  // The match for a screen of `pixels` at `dpi`: 1 (height) or 0 (width).
  static float MatchFor(Vector2 pixels, float dpi);
  // The screen's diagonal in inches.
  static float DiagonalInches(Vector2 pixels, float dpi);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply(Vector2 pixels, float dpi);

  Ref<CanvasScaler> _canvasScaler;
  Vector2 appliedFor_{0.0f};
  float appliedDpi_ = 0.0f;
};

}  // namespace redline
