#pragma once
// A colour entry: a label, the picker (which keeps its own starting
// colour), apply (calls back with the picker's colour) and reset (puts the
// record's default colour back, then calls back with it).
#include <functional>
#include <memory>
#include <string>

#include "cheatpanel/color_picker.h"
#include "cheatpanel/widget.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace redline::cheats {

class CheatMenuColorPicker : public WidgetOf<CheatMenuColorPicker> {
 public:
  struct Data final : IWidgetData {
    Data(std::function<void(Color)> callback, std::string text, Color defaultColor)
        : callback(std::move(callback)), text(std::move(text)), defaultColor(defaultColor) {}
    const std::function<void(Color)> callback;
    const std::string text;
    const Color defaultColor;
  };

  Ref<ColorPicker> colorPicker;
  Ref<Text> text;
  Ref<Button> resetButton;
  Ref<Button> applyButton;
  std::shared_ptr<const Data> currentData;

  void Initialize(WidgetDataPtr data) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindParts();
  ListenerId applyListener_ = 0;
  ListenerId resetListener_ = 0;
};

}  // namespace redline::cheats
