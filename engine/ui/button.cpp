#include "engine/ui/button.h"

namespace redline {

void Button::OnClick() {
  // Raise works on its own copy of the listeners, so a handler may clear
  // them or remove this button.
  onClick.Raise();
}

}  // namespace redline
