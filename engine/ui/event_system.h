#pragma once
// Routes the primary pointer to the UI. Installed once on an engine, it runs
// right after input is sampled each frame: pointer down over a control
// presses it; the release fires the click when it lands on the same control
// and that control is still interactable; a release anywhere else cancels.
// Drags go to the nearest Draggable (see draggable.h). It also answers the
// input's "is the pointer over UI?" question.
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace redline {

class Draggable;
class Engine;
class Graphic;
class Selectable;

class EventSystem {
 public:
  // Adds the pointer handling to `engine`'s input processors and sets its UI
  // hit test. The returned system lives as long as those hooks; install once.
  static EventSystem& Install(Engine& engine);

  explicit EventSystem(Engine& engine) : engine_(&engine) {}

  // One frame of pointer handling (what the installed input processor calls).
  void ProcessPointer();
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
