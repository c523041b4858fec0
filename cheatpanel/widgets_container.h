#pragma once
// The widget templates, one per kind of record: the panel copies the one a
// record's kind asks for.
#include "cheatpanel/widget_data.h"
#include "engine/scene/ref.h"

namespace redline {
class GameObject;
}

namespace redline::cheats {

class WidgetsContainer {
 public:
  Ref<GameObject> cheatMenuButton;
  Ref<GameObject> cheatMenuInputField;
  Ref<GameObject> separator;
  Ref<GameObject> cheatMenuSlider;
  Ref<GameObject> cheatMenuDropdown;
  Ref<GameObject> cheatMenuColorPicker;

  // The template for `data`'s kind, or nullptr (with a warning naming the
  // record) for a kind no widget shows.
  GameObject* GetWidget(const IWidgetData& data) const;
};

}  // namespace redline::cheats
