#include "cheatpanel/open_cheat_menu_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/draggable.h"

namespace redline::cheats {

void OpenCheatMenuButton::Awake() {
  GameObject& object = gameObject();
  if (rectTransform.IsEmpty())
    if (auto* rect = object.GetComponent<RectTransform>()) rectTransform = rect->ref();
  if (button.IsEmpty())
    if (auto* own = object.GetComponent<Button>()) button = own->ref();
  if (canvas.IsEmpty())
    if (Canvas* root = RootCanvasOf(object)) canvas = root->ref();
  Draggable* draggable = object.GetComponent<Draggable>();
  if (!draggable) draggable = &object.AddComponent<Draggable>();
  beginListener_ = draggable->onBeginDrag.Add([self = ref()] {
    if (auto* me = self.get()) me->OnBeginDrag();
  });
  dragListener_ = draggable->onDrag.Add([self = ref()](Vector2 delta) {
    if (auto* me = self.get()) me->OnDrag(delta);
  });
  endListener_ = draggable->onEndDrag.Add([self = ref()] {
    if (auto* me = self.get()) me->OnEndDrag();
  });
}

void OpenCheatMenuButton::OnDestroy() {
  if (Draggable* draggable = gameObject().GetComponent<Draggable>()) {
    draggable->onBeginDrag.Remove(beginListener_);
    draggable->onDrag.Remove(dragListener_);
    draggable->onEndDrag.Remove(endListener_);
  }
}

// The event system decides the click before the drag ends, so a drag's
// release finds the button still non-interactable and does not open the panel.
void OpenCheatMenuButton::OnBeginDrag() {
  if (Button* own = button.get()) own->interactable = false;
}

void OpenCheatMenuButton::OnDrag(Vector2 pointerDelta) {
  RectTransform* rect = rectTransform.get();
  if (!rect) return;
  const Canvas* root = canvas.get();
  const float scale = root ? root->scaleFactor() : 1.0f;
  if (!(scale > 0.0f)) return;  // a canvas with no size yet: nothing to follow
  rect->anchoredPosition += pointerDelta / scale;
}

void OpenCheatMenuButton::OnEndDrag() {
  if (Button* own = button.get()) own->interactable = true;
}

}  // namespace redline::cheats
