/*
 * Stores the new state before telling listeners, and ignores repeats.
 */
#include "engine/ui/toggle.h"

namespace redline {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Raise(on);
}

}  // namespace redline
