/*
 * The public setters all end in Set, which constrains the value, compares it with the stored one
 * and only then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace redline {

float Slider::Constrain(float value) const {
  // NaN would pass through the clamp and never equal the stored value.
  if (std::isnan(value)) value = minValue_;
  // A reversed range (min > max) still clamps between its two ends.
  float constrained = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) constrained = std::round(constrained);
  return constrained;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  if (!notify) return;
  onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  // Reversed ranges work too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  // Moving this end past the value drags the value along and notifies.
  SetValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  SetValue(value_);
}

}  // namespace redline
