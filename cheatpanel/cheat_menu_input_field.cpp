/*
 * Finds the entry's parts, shows the record in them and passes the field's text to the record's
 * callback when the apply button is clicked.
 */
#include "cheatpanel/cheat_menu_input_field.h"

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {

void CheatMenuInputField::FindParts() {
  GameObject& root = gameObject();
  FindPartOnce(inputField, root, part::kField);
  FindPartOnce(applyButton, root, part::kApply);
  FindPartOnce(headerText, root, part::kHeader);
}

void CheatMenuInputField::Initialize(WidgetDataPtr data) {
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  headerText->text = currentData->text;
  inputField->SetContentType(currentData->contentType);
}

void CheatMenuInputField::Awake() {
  FindParts();
  // The listener looks up currentData at click time, so another Initialize changes which callback
  // runs without adding a second listener.
  applyListener_ = applyButton->onClick.Add([self = ref()] {
    CheatMenuInputField* widget = self.get();
    if (widget && widget->currentData && widget->currentData->callback)
      widget->currentData->callback(widget->inputField->text());
  });
}

void CheatMenuInputField::OnDestroy() {
  if (Button* apply = applyButton.get()) apply->onClick.Remove(applyListener_);
}

}  // namespace redline::cheats
