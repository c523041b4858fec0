/*
 * Shows a button record's label and runs its callback on a click. The listener reads currentData
 * at click time, so a record given later takes effect without a new subscription.
 */
#include "cheatpanel/cheat_menu_button.h"

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {

void CheatMenuButton::FindParts() {
  FindPartOnce(button, gameObject(), part::kButton);
  FindPartOnce(text, gameObject(), part::kLabel);
}

void CheatMenuButton::Initialize(WidgetDataPtr data) {
  // Under a hidden panel this runs before Awake, so the parts are looked up here too.
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  text->text = currentData->text;
}

void CheatMenuButton::Awake() {
  FindParts();
  clickListener_ = button->onClick.Add([self = ref()] {
    CheatMenuButton* widget = self.get();
    if (widget && widget->currentData && widget->currentData->callback) widget->currentData->callback();
  });
}

void CheatMenuButton::OnDestroy() {
  if (Button* control = button.get()) control->onClick.Remove(clickListener_);
}

}  // namespace redline::cheats
