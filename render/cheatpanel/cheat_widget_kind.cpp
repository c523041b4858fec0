/*
 * Finds a widget's kind from its run-time class by trying one dynamic_cast after another until one
 * fits. A class derived from one of the six therefore gets its base's kind, and a widget that fits
 * none is reported as Unknown instead of failing, so a caller has to handle that value too.
 */
#include "render/cheatpanel/cheat_widget_kind.h"

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"

namespace redline::render {

CheatWidgetKind KindOf(const cheats::Widget& widget) {
  using namespace cheats;
  if (dynamic_cast<const CheatMenuButton*>(&widget)) return CheatWidgetKind::Button;
  if (dynamic_cast<const CheatMenuSlider*>(&widget)) return CheatWidgetKind::Slider;
  if (dynamic_cast<const CheatMenuDropdown*>(&widget)) return CheatWidgetKind::Dropdown;
  if (dynamic_cast<const CheatMenuInputField*>(&widget)) return CheatWidgetKind::InputField;
  if (dynamic_cast<const CheatMenuSeparator*>(&widget)) return CheatWidgetKind::Separator;
  if (dynamic_cast<const CheatMenuColorPicker*>(&widget)) return CheatWidgetKind::ColorPicker;
  return CheatWidgetKind::Unknown;
}

}  // namespace redline::render
