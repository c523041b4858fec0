#pragma once
// The colour-picker control: one current colour (RGBA, each 0..1) that the
// panel's view edits (hue, saturation, value and RGB) and code reads and sets.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace redline::cheats {

class ColorPicker : public BehaviourOf<ColorPicker> {
 public:
  Event<Color> onValueChanged;

  Color color() const { return color_; }
  // Each channel clamped into 0..1 (a NaN reads as 0); notifies only on a change.
  void SetColor(Color color);

 private:
  Color color_ = kWhite;
};

}  // namespace redline::cheats
