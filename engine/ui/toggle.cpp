#include "engine/ui/toggle.h"

namespace redline {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  const Event<bool> listeners = onValueChanged;
  listeners.Raise(on);
}

}  // namespace redline
