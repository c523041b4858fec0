/*
 * Chooses whether the canvas scales by width or height and writes that to the CanvasScaler found
 * on waking. Start applies the choice once, and Update repeats it only when the screen's values
 * differ from those last applied.
 */
#include "game/screens/canvas_scaler_custom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace redline {

float CanvasScalerCustom::DiagonalInches(Vector2 pixels, float dpi) {
  // An unknown dpi, NaN included, reads as 0 inches, so MatchFor falls back to the width.
  if (!(dpi > 0.0f)) return 0.0f;
  // The diagonal in pixels first: exact for whole pixel counts, so a screen
  // of exactly the threshold reads exactly that.
  const double w = pixels.x, h = pixels.y;
  return static_cast<float>(std::sqrt(w * w + h * h) / dpi);
}

float CanvasScalerCustom::MatchFor(Vector2 pixels, float dpi) {
  const int longer = static_cast<int>(std::max(pixels.x, pixels.y));
  const int shorter = static_cast<int>(std::min(pixels.x, pixels.y));
  if (shorter <= 0) return 0.0f;
  // Whole-number division: 2048x1536 gives 1 and may match the height, 2400x1080 gives 2 and never
  // does.
  const int ratio = longer / shorter;
  return ratio < kTallRatio && DiagonalInches(pixels, dpi) > kTabletDiagonalInches ? 1.0f : 0.0f;
}

float CanvasScalerCustom::WindowMatchFor(Vector2 pixels, Vector2 reference) {
  if (!(pixels.y > 0.0f) || !(reference.y > 0.0f)) return 0.0f;
  // Cross-multiplied, so a window of exactly the reference's proportions
  // (540x960 against 1080x1920) is not "wider" through a rounding.
  const double wide = double(pixels.x) * double(reference.y);
  // A 1920x1080 window against 1080x1920 compares 3686400 with 1166400, so it matches the height.
  const double referenceWide = double(reference.x) * double(pixels.y);
  return wide > referenceWide ? 1.0f : 0.0f;
}

void CanvasScalerCustom::Awake() {
  if (auto* scaler = gameObject().GetComponent<CanvasScaler>()) _canvasScaler = scaler->ref();
}

void CanvasScalerCustom::Start() {
  const Input& input = GameInput();
  Apply(input.screenSize, input.dpi, input.handheld);
}

void CanvasScalerCustom::Update() {
  const Input& input = GameInput();
  if (input.screenSize != appliedFor_ || input.dpi != appliedDpi_ || input.handheld != appliedHandheld_)
    Apply(input.screenSize, input.dpi, input.handheld);
}

void CanvasScalerCustom::Apply(Vector2 pixels, float dpi, bool handheld) {
  // Recorded before the scaler check, so without a scaler the log line still appears once per
  // change, not every frame.
  appliedFor_ = pixels;
  appliedDpi_ = dpi;
  appliedHandheld_ = handheld;
  log::Info("Getting device inches: {}", DiagonalInches(pixels, dpi));
  if (!_canvasScaler) return;
  _canvasScaler->matchWidthOrHeight =
      handheld ? MatchFor(pixels, dpi) : WindowMatchFor(pixels, _canvasScaler->referenceResolution);
}

}  // namespace redline
