#pragma once
// The button that opens the panel. It can be dragged anywhere: while a drag
// lasts it is not interactable, so letting go after a drag does not open
// the panel; it follows the pointer's delta in canvas units (pixels over
// the canvas's scale factor). Needs a Draggable on its object.
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace redline::cheats {

class OpenCheatMenuButton : public BehaviourOf<OpenCheatMenuButton> {
 public:
  Ref<Canvas> canvas;
  Ref<Button> button;
  Ref<RectTransform> rectTransform;

  void Awake() override;
  void OnDestroy() override;

  void OnBeginDrag();
  void OnDrag(Vector2 pointerDelta);
  void OnEndDrag();

 private:
  ListenerId beginListener_ = 0, dragListener_ = 0, endListener_ = 0;
};

}  // namespace redline::cheats
