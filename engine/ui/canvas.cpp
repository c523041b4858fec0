/*
 * Answers a canvas's scale and nesting questions by looking at its object and the parents above
 * it, afresh on each call.
 */
#include "engine/ui/canvas.h"

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"

namespace redline {

float Canvas::scaleFactor() const {
  if (!IsAttached()) return 1.0f;
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->CurrentScaleFactor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
  if (!IsAttached()) return false;
  // Starts at the parent, so the canvas does not find itself.
  for (const GameObject* up = gameObject().parent(); up; up = up->parent())
    if (up->GetComponent<Canvas>()) return false;
  return true;
}

Vector2 UiScreenSize() {
  return Engine::Instance().input().screenSize;
}

}  // namespace redline
