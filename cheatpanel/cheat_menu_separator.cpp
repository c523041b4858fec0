/*
 * Shows a separator record by writing its text into the row's one label, which is looked up on
 * first use.
 */
#include "cheatpanel/cheat_menu_separator.h"

#include "cheatpanel/widget_parts.h"

namespace redline::cheats {

void CheatMenuSeparator::FindParts() {
  FindPartOnce(text, gameObject(), part::kLabel);
}

void CheatMenuSeparator::Initialize(WidgetDataPtr data) {
  FindParts();
  currentData = RecordAs<Data>(data, gameObject());
  text->text = currentData->text;
}

}  // namespace redline::cheats
