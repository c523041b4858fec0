#pragma once
// A slider entry: a header, the slider over [minValue, maxValue], the
// bounds ("0.0") and the current value ("0.00") as labels, and a toggle
// that snaps the slider to whole numbers while it is on. Showing the
// record's value does not call its callback; moving the slider does.
#include <functional>
#include <memory>
#include <string>

#include "cheatpanel/widget.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace redline::cheats {

class CheatMenuSlider : public WidgetOf<CheatMenuSlider> {
 public:
  struct Data final : IWidgetData {
    Data(std::function<void(float)> callback, std::string textHeader, float minValue, float maxValue,
         float currentValue)
        : callback(std::move(callback)),
          textHeader(std::move(textHeader)),
          minValue(minValue),
          maxValue(maxValue),
          currentValue(currentValue) {}
    const std::function<void(float)> callback;
    const std::string textHeader;
    const float minValue;
    const float maxValue;
    const float currentValue;
  };

  Ref<Text> headerText;
  Ref<Slider> slider;
  Ref<Toggle> toggle;  // whole numbers
  Ref<Text> minValueText;
  Ref<Text> maxValueText;
  Ref<Text> currentValueText;
  std::shared_ptr<const Data> currentData;

  void Initialize(WidgetDataPtr data) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  ListenerId valueListener_ = 0;
  ListenerId toggleListener_ = 0;
};

}  // namespace redline::cheats
