/*
 * Picks the template that shows a record by testing the record's run-time type against one widget
 * kind after another.
 */
#include "cheatpanel/widgets_container.h"

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace redline::cheats {

// Callers must handle nullptr. A new kind of record needs a test here as well as a template
// reference in the container; without the test it ends at the warning, even if its template
// exists.
GameObject* WidgetsContainer::GetWidget(const IWidgetData& data) const {
  if (dynamic_cast<const CheatMenuButton::Data*>(&data)) return cheatMenuButton.get();
  if (dynamic_cast<const CheatMenuInputField::Data*>(&data)) return cheatMenuInputField.get();
  if (dynamic_cast<const CheatMenuSeparator::Data*>(&data)) return separator.get();
  if (dynamic_cast<const CheatMenuSlider::Data*>(&data)) return cheatMenuSlider.get();
  if (dynamic_cast<const CheatMenuDropdown::Data*>(&data)) return cheatMenuDropdown.get();
  if (dynamic_cast<const CheatMenuColorPicker::Data*>(&data)) return cheatMenuColorPicker.get();
  log::Warning("[Module.CheatMenu] No implementation for data={0}", data.ToString());
  return nullptr;
}

}  // namespace redline::cheats
