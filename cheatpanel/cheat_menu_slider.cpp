/*
 * Binds a slider record to its labels and controls. Initialize sets the controls from the record
 * without notifying, while the listeners added in Start refresh the value label, call the record's
 * callback and switch whole-number snapping. OnDestroy takes both listeners off again.
 */
#include "cheatpanel/cheat_menu_slider.h"

#include <fmt/format.h>

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {
namespace {

std::string BoundText(float value) {
  return fmt::format("{:.1f}", value);
}
std::string ValueText(float value) {
  return fmt::format("{:.2f}", value);
}

}  // namespace

void CheatMenuSlider::FindParts() {
  GameObject& root = gameObject();
  FindPartOnce(headerText, root, part::kHeader);
  FindPartOnce(slider, root, part::kSlider);
  FindPartOnce(toggle, root, part::kWholeNumbers);
  FindPartOnce(minValueText, root, part::kMinValue);
  FindPartOnce(maxValueText, root, part::kMaxValue);
  FindPartOnce(currentValueText, root, part::kValue);
}

void CheatMenuSlider::Initialize(WidgetDataPtr data) {
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  headerText->text = currentData->textHeader;
  // Quietly: showing the record's value is not a change the callback hears of.
  toggle->SetIsOnWithoutNotify(false);
  Slider& control = *slider;
  // Turned off by hand because the quiet toggle reset above does not reach the toggle's listener.
  // It comes before the value is set so that a value such as 0.25 is not snapped.
  control.SetWholeNumbers(false);
  control.SetMinValue(currentData->minValue);
  control.SetMaxValue(currentData->maxValue);
  control.SetValueWithoutNotify(currentData->currentValue);  // clamped into the range
  minValueText->text = BoundText(currentData->minValue);
  maxValueText->text = BoundText(currentData->maxValue);
  // Read back from the control, not the record, so the label shows the clamped value: with a range
  // of 0 to 1 and a record value of 3 it reads "1.00".
  currentValueText->text = ValueText(control.value());
}

void CheatMenuSlider::Start() {
  FindParts();
  valueListener_ = slider->onValueChanged.Add([self = ref()](float value) {
    CheatMenuSlider* widget = self.get();
    if (!widget) return;
    widget->currentValueText->text = ValueText(value);
    if (widget->currentData && widget->currentData->callback) widget->currentData->callback(value);
  });
  toggleListener_ = toggle->onValueChanged.Add([self = ref()](bool wholeNumbers) {
    if (CheatMenuSlider* widget = self.get()) widget->slider->SetWholeNumbers(wholeNumbers);
  });
}

void CheatMenuSlider::OnDestroy() {
  if (Slider* control = slider.get()) control->onValueChanged.Remove(valueListener_);
  if (Toggle* control = toggle.get()) control->onValueChanged.Remove(toggleListener_);
}

}  // namespace redline::cheats
