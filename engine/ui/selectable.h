#pragma once
// Base of the UI controls the pointer can use. The event system presses a
// selectable on pointer down and clicks it on a release over the same one.
#include "engine/scene/behaviour.h"

namespace redline {

class EventSystem;

class Selectable : public Behaviour {
 public:
  bool interactable = true;

  // Active in the hierarchy, enabled, interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  // Held down by the pointer (for the pressed look).
  bool isPressed() const { return pressed_; }

 protected:
  Selectable() = default;
  // A copy starts unpressed.
  Selectable(const Selectable& other) : Behaviour(other), interactable(other.interactable) {}
  // A completed click; only called while IsInteractable().
  virtual void OnClick() {}

 private:
  friend class EventSystem;
  bool pressed_ = false;
};

template <class Derived>
using SelectableOf = BehaviourOf<Derived, Selectable>;

}  // namespace redline
