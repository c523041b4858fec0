#pragma once
// Picks how the canvas on its object scales with the screen.
//
// On a handheld device's own screen (a phone or a tablet) by the screen's
// physical size: by the height on large screens of ordinary proportions
// (tablets), by the width everywhere else, so a tall phone never cuts the
// portrait layout at its sides.
//
// In a desktop window, which the player sizes freely, by the window's
// proportions against the reference resolution: by the height when the
// window is wider than the reference, by the width otherwise. Either way the
// whole reference rectangle the layout is drawn for stays in the window.
//
// Which kind of screen it is comes from Input::handheld (the platform layer
// sets it). It decides at start and again whenever the screen's size, dots
// per inch or kind change.
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_scaler.h"

namespace redline {

class CanvasScalerCustom : public BehaviourOf<CanvasScalerCustom> {
 public:
  // A handheld screen larger than this diagonal, in inches, whose longer side
  // is less than twice its shorter side, matches the height.
  static constexpr float kTabletDiagonalInches = 6.5f;
  static constexpr int kTallRatio = 2;

  // The match for a handheld screen of `pixels` at `dpi`: 1 (height) or 0 (width).
  static float MatchFor(Vector2 pixels, float dpi);
  // The match for a desktop window of `pixels` laid out for `reference`:
  // 1 (height) when it is wider than the reference's proportions, else 0.
  static float WindowMatchFor(Vector2 pixels, Vector2 reference);
  // The screen's diagonal in inches.
  static float DiagonalInches(Vector2 pixels, float dpi);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Apply(Vector2 pixels, float dpi, bool handheld);

  Ref<CanvasScaler> _canvasScaler;
  Vector2 appliedFor_{0.0f};
  float appliedDpi_ = 0.0f;
  bool appliedHandheld_ = false;
};

}  // namespace redline
