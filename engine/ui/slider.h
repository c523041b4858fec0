#pragma once
// A value between minValue and maxValue. Every value written is clamped into
// the range (and rounded when wholeNumbers is set); onValueChanged fires only
// when the stored value actually changes. Changing the range or wholeNumbers
// re-applies the rules to the current value.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace redline {

class Slider : public SelectableOf<Slider> {
 public:
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0..1 position of the value within the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float minValue);
  void SetMaxValue(float maxValue);
  void SetWholeNumbers(bool wholeNumbers);

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace redline
