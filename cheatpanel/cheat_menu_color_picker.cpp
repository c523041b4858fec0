/*
 * Shows a colour record and reports the chosen colour through its callback. Both button listeners
 * go through a weak reference and read currentData on the click, so a click before Initialize does
 * nothing.
 */
#include "cheatpanel/cheat_menu_color_picker.h"

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {

void CheatMenuColorPicker::FindParts() {
  GameObject& root = gameObject();
  FindPartOnce(colorPicker, root, part::kPicker);
  FindPartOnce(text, root, part::kLabel);
  FindPartOnce(resetButton, root, part::kReset);
  FindPartOnce(applyButton, root, part::kApply);
}

void CheatMenuColorPicker::Initialize(WidgetDataPtr data) {
  // Initialize and Awake can come in either order, so each finds the parts before using them.
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  text->text = currentData->text;
}

void CheatMenuColorPicker::Awake() {
  FindParts();
  applyListener_ = applyButton->onClick.Add([self = ref()] {
    CheatMenuColorPicker* widget = self.get();
    if (widget && widget->currentData && widget->currentData->callback)
      widget->currentData->callback(widget->colorPicker->color());
  });
  resetListener_ = resetButton->onClick.Add([self = ref()] {
    CheatMenuColorPicker* widget = self.get();
    if (!widget || !widget->currentData) return;
    // The picker changes before the callback runs, so the two agree by then; a record without a
    // callback still gets its picker reset.
    widget->colorPicker->SetColor(widget->currentData->defaultColor);
    if (widget->currentData->callback) widget->currentData->callback(widget->currentData->defaultColor);
  });
}

void CheatMenuColorPicker::OnDestroy() {
  // The buttons may be destroyed before this widget, hence the checks.
  if (Button* apply = applyButton.get()) apply->onClick.Remove(applyListener_);
  if (Button* reset = resetButton.get()) reset->onClick.Remove(resetListener_);
}

}  // namespace redline::cheats
