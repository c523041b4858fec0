/*
 * Runs one button row: a click either calls the record's callback at once or shows a question
 * whose answer decides. Initialize and Awake can come in either order, since a row made under a
 * hidden panel wakes only when shown, so both look up the parts first. The listeners added in
 * Awake stay until OnDestroy, and `currentData` is what they read at click time.
 */
#include "cheatpanel/cheat_menu_button.h"

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {

void CheatMenuButton::FindParts() {
  FindPartOnce(button, gameObject(), part::kButton);
  FindPartOnce(text, gameObject(), part::kLabel);
  FindPartOnce(confirmationRoot, gameObject(), part::kConfirmation);
  FindPartOnce(confirmationText, gameObject(), part::kQuestion);
  FindPartOnce(confirmButton, gameObject(), part::kConfirm);
  FindPartOnce(cancelButton, gameObject(), part::kCancel);
}

void CheatMenuButton::Initialize(WidgetDataPtr data) {
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  text->text = currentData->text;
  confirmationText->text = currentData->confirmation;
  confirmationRoot->SetActive(false);
}

void CheatMenuButton::Awake() {
  FindParts();
  // The handler holds a Ref rather than `this`, so a click that arrives after the widget is gone,
  // or before it has a record, does nothing.
  clickListener_ = button->onClick.Add([self = ref()] {
    CheatMenuButton* widget = self.get();
    if (!widget || !widget->currentData) return;
    if (!widget->currentData->confirmation.empty()) return widget->Ask();
    if (widget->currentData->callback) widget->currentData->callback();
  });
  confirmListener_ = confirmButton->onClick.Add([self = ref()] {
    if (CheatMenuButton* widget = self.get()) widget->Answer(true);
  });
  cancelListener_ = cancelButton->onClick.Add([self = ref()] {
    if (CheatMenuButton* widget = self.get()) widget->Answer(false);
  });
}

void CheatMenuButton::OnDisable() {
  if (GameObject* question = confirmationRoot.get()) question->SetActive(false);
}

void CheatMenuButton::OnDestroy() {
  if (Button* control = button.get()) control->onClick.Remove(clickListener_);
  if (Button* confirm = confirmButton.get()) confirm->onClick.Remove(confirmListener_);
  if (Button* cancel = cancelButton.get()) cancel->onClick.Remove(cancelListener_);
}

// Reads the question's own active flag, so hidden parents do not count; a missing question means
// false.
bool CheatMenuButton::IsAskingConfirmation() const {
  const GameObject* question = confirmationRoot.get();
  return question && question->activeSelf();
}

void CheatMenuButton::Ask() {
  confirmationRoot->SetActive(true);
}

void CheatMenuButton::Answer(bool confirmed) {
  // Asked no more before the callback runs: it may quit or rebuild the panel.
  confirmationRoot->SetActive(false);
  // Keep the callback last: it may destroy this widget, so no member may be touched after it.
  if (confirmed && currentData && currentData->callback) currentData->callback();
}

}  // namespace redline::cheats
