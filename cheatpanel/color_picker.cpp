/*
 * Limits an incoming colour, then stores and announces it if it differs.
 */
#include "cheatpanel/color_picker.h"

#include <algorithm>
#include <cmath>

namespace redline::cheats {

void ColorPicker::SetColor(Color color) {
  // NaN is replaced before the comparison because it never equals itself, so a repeated NaN would
  // notify every time.
  for (int channel = 0; channel < 4; ++channel)
    color[channel] = std::isnan(color[channel]) ? 0.0f : std::clamp(color[channel], 0.0f, 1.0f);
  if (color == color_) return;
  color_ = color;
  onValueChanged.Raise(color_);
}

}  // namespace redline::cheats
