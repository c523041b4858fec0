/*
 * Resolves button names and screen points to what a press there would hit, by raycasting the
 * scene.
 */
#include "game/autoplay/pressable.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"

namespace redline::autoplay {

Button* PressableButton(Scene& scene, std::string_view name) {
  Button* button = FindButton(scene, name);
  // The null test must come first, as the later tests dereference the button.
  if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return nullptr;
  return TopmostAtCentre(scene, *button) ? button : nullptr;
}

bool TopmostAtCentre(const Scene& scene, const Button& button) {
  // The event system's own rule for which control a press lands on.
  Graphic* top = RaycastTopmost(scene, ScreenCenter(button.gameObject()));
  return SelectableFor(top) == &button;
}

bool IsOverEmptyScreen(const Scene& scene, Vector2 point) {
  return RaycastTopmost(scene, point) == nullptr;
}

Vector2 RevPoint(Vector2 screenSize) {
  // Y grows upward here: a 1080x1920 screen gives (1, 1918).
  return Vector2{1.0f, screenSize.y - 2.0f};
}

}  // namespace redline::autoplay
