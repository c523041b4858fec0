#pragma once
// Which of the panel's six widget kinds an entry is: it decides what the
// ImGui window draws for it.
namespace redline::cheats {
class Widget;
}

namespace redline::render {

enum class CheatWidgetKind { Button, Slider, Dropdown, InputField, Separator, ColorPicker, Unknown };

CheatWidgetKind KindOf(const cheats::Widget& widget);

}  // namespace redline::render
