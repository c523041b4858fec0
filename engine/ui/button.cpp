#include "engine/ui/button.h"

namespace redline {

void Button::OnClick() {
  // Raise a copy: a handler may clear the listeners or remove this button.
  const Event<> listeners = onClick;
  listeners.Raise();
}

}  // namespace redline
