#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace redline {

class Button : public SelectableOf<Button> {
 public:
  Event<> onClick;

  // Raises onClick as a click would, if the button is interactable (for scripts and tests).
  void Click() {
    if (IsInteractable()) OnClick();
  }

 protected:
  void OnClick() override;
};

}  // namespace redline
