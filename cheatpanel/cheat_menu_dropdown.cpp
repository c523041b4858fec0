/*
 * Fills a dropdown with a record's options and passes the index of a new choice to the record's
 * callback. Initialize supplies the label and options, while Start attaches the listener.
 */
#include "cheatpanel/cheat_menu_dropdown.h"

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {

void CheatMenuDropdown::FindParts() {
  FindPartOnce(headerText, gameObject(), part::kHeader);
  FindPartOnce(dropdown, gameObject(), part::kDropdown);
}

void CheatMenuDropdown::Initialize(WidgetDataPtr data) {
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  headerText->text = currentData->textHeader;
  listNameOptions.insert(listNameOptions.end(), currentData->listData.begin(), currentData->listData.end());
  dropdown->ClearOptions();
  dropdown->AddOptions(listNameOptions);
}

void CheatMenuDropdown::Start() {
  FindParts();
  // When Initialize comes before Start, filling the options cannot reach the callback, because
  // nothing listens yet.
  valueListener_ = dropdown->onValueChanged.Add([self = ref()](int index) {
    CheatMenuDropdown* widget = self.get();
    if (widget && widget->currentData && widget->currentData->callback) widget->currentData->callback(index);
  });
}

void CheatMenuDropdown::OnDestroy() {
  if (Dropdown* control = dropdown.get()) control->onValueChanged.Remove(valueListener_);
}

}  // namespace redline::cheats
