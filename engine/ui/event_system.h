#pragma once
// Routes the primary pointer to the UI. Installed on an engine (its uiInput),
// it runs right after input is sampled each frame: pointer down over a control
// presses it; the release fires the click when it lands on the same control
// and that control is still interactable; a release anywhere else cancels.
// Drags go to the nearest Draggable (see draggable.h). It also answers the
// input's "is the pointer over UI?" question.
#include <memory>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "engine/scene/ref.h"

namespace redline {

class Draggable;
class Graphic;
class Selectable;

class EventSystem : public UiInput {
 public:
  // Becomes `engine`'s pointer handling and sets its UI hit test, in place
  // of any system installed before. It lives as long as it stays installed.
  static EventSystem& Install(Engine& engine);
  // The system installed on `engine`, or nullptr.
  static EventSystem* Find(Engine& engine);
  // Takes `system` off `engine` (if it is the one installed): presses reach
  // no UI until another is installed.
  static void Uninstall(Engine& engine, const EventSystem& system);

  explicit EventSystem(Engine& engine) : engine_(&engine) {}

  // One frame of pointer handling (what the engine's input step calls).
  void ProcessPointer() override;
  // The topmost graphic under a screen point in the engine's current scene.
  Graphic* Raycast(Vector2 screenPoint) const;
  // The control held down since the last press, or nullptr.
  Selectable* pressed() const { return pressed_.get(); }

 private:
  void Press(Vector2 position);
  void Release(Vector2 position);
  void DragTo(Vector2 position);
  void EndDrag();

  Engine* engine_;
  Ref<Selectable> pressed_;
  Ref<Draggable> dragTarget_;
  Vector2 dragStart_{0.0f};
  Vector2 dragLast_{0.0f};
  bool dragging_ = false;
};

}  // namespace redline
