/*
 * Finds buttons by their object's name and turns UI rectangles into screen points; given a
 * GameObject, ScreenCenter computes its placement with PlaceOnScreen first.
 */
#include "engine/ui/ui_find.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace redline {

Button* FindButton(Scene& scene, std::string_view objectName) {
  Button* first = nullptr;
  for (Button* button : scene.FindComponents<Button>(true)) {
    if (button->gameObject().name() != objectName) continue;
    if (button->IsInteractable()) return button;
    // The fallback: of three matches of which the last two are interactable, the second is
    // returned; if none is, the first.
    if (!first) first = button;
  }
  return first;
}

Vector2 ScreenCenter(const RectTransform& rectTransform) {
  return rectTransform.ScreenRect().center();
}

Vector2 ScreenCenter(const GameObject& object) {
  return PlaceOnScreen(object).ScreenRect().center();
}

}  // namespace redline
