/*
 * Turns each frame's pointer state into presses, clicks and drags on the UI. Press raycasts once
 * and remembers both the control and the draggable under the pointer; DragTo and Release then work
 * from those, not from what the pointer passes over. The engine owns the installed system through
 * uiInput.
 */
#include "engine/ui/event_system.h"

#include <memory>

#include "engine/graphics/sound_cues.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/draggable.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycast.h"

namespace redline {

EventSystem& EventSystem::Install(Engine& engine) {
  auto system = std::make_shared<EventSystem>(engine);
  engine.uiInput = system;
  // The hit test asks whichever system is installed when it is asked.
  engine.input().SetUiHitTest([&engine](Vector2 point) {
    const EventSystem* installed = Find(engine);
    return installed && installed->Raycast(point) != nullptr;
  });
  return *system;
}

EventSystem* EventSystem::Find(Engine& engine) {
  return dynamic_cast<EventSystem*>(engine.uiInput.get());
}

void EventSystem::Uninstall(Engine& engine, const EventSystem& system) {
  // A system that has already been replaced must not take down its successor.
  if (Find(engine) != &system) return;
  engine.uiInput.reset();
  engine.input().SetUiHitTest(nullptr);
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) const {
  return engine_->HasScene() ? RaycastTopmost(engine_->scene(), screenPoint) : nullptr;
}

namespace {

// Climbs from the hit graphic to the nearest enabled Draggable, passing over disabled ones, so a
// disabled inner one lets an outer one take the drag.
Draggable* DraggableFor(Graphic* graphic) {
  if (!graphic) return nullptr;
  for (const GameObject* up = &graphic->gameObject(); up; up = up->parent())
    for (Draggable* draggable : up->GetComponents<Draggable>())
      if (draggable->isActiveAndEnabled()) return draggable;
  return nullptr;
}

}  // namespace

void EventSystem::ProcessPointer() {
  const Input& input = engine_->input();
  if (input.GetMouseButtonDown()) Press(input.mousePosition());
  // Also runs on the release frame, so the last movement is delivered before the drag ends. A
  // press and release within one frame still go through all the steps in order.
  if (input.GetMouseButton() || input.GetMouseButtonUp()) DragTo(input.mousePosition());
  if (input.GetMouseButtonUp()) {
    Release(input.mousePosition());
    EndDrag();
  }
}

void EventSystem::DragTo(Vector2 position) {
  Draggable* target = dragTarget_.get();
  if (!target) return;
  // With a threshold of 10, a press at (100, 100) and a move to (106, 108) is exactly 10 pixels
  // and starts the drag. dragLast_ is still the press point, so the first delta is the full (6,
  // 8).
  if (!dragging_ && glm::length(position - dragStart_) >= target->dragThreshold) {
    dragging_ = true;
    target->onBeginDrag.Raise();
  }
  if (dragging_ && position != dragLast_) {
    const Vector2 delta = position - dragLast_;
    dragLast_ = position;
    // Looked up again because an onBeginDrag handler may have removed the target.
    if (Draggable* still = dragTarget_.get()) still->onDrag.Raise(delta);
  }
}

void EventSystem::EndDrag() {
  Draggable* target = dragTarget_.get();
  const bool wasDragging = dragging_;
  // Cleared before raising, so a handler that looks back into this system finds no drag in
  // progress.
  dragTarget_ = nullptr;
  dragging_ = false;
  if (target && wasDragging) target->onEndDrag.Raise();
}

void EventSystem::Press(Vector2 position) {
  if (Selectable* previous = pressed_.get()) previous->pressed_ = false;
  Graphic* hit = Raycast(position);
  Selectable* target = SelectableFor(hit);
  // Remembered even when not interactable, so that Release can answer with a refusal; only an
  // interactable control is marked as pressed.
  pressed_ = target ? target->RefAs<Selectable>() : Ref<Selectable>();
  if (target && target->IsInteractable()) target->pressed_ = true;
  Draggable* draggable = DraggableFor(hit);
  dragTarget_ = draggable ? draggable->RefAs<Draggable>() : Ref<Draggable>();
  dragging_ = false;
  dragStart_ = dragLast_ = position;
}

void EventSystem::Release(Vector2 position) {
  // Hold the pressed control alive through its click handlers.
  const std::shared_ptr<Selectable> pressed = pressed_.lock();
  // Cleared before the click, so pressed() is already null inside the handlers.
  pressed_ = nullptr;
  if (!pressed) return;
  pressed->pressed_ = false;
  if (SelectableFor(Raycast(position)) != pressed.get()) return;
  if (pressed->IsInteractable()) {
    pressed->OnClick();
  } else if (pressed->gameObject().activeInHierarchy()) {
    RefusePress();  // a closed or unaffordable control answers, but only with its refusal
  }
}

}  // namespace redline
