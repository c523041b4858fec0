#pragma once
// A text entry: a header, the field (filtered by its content type) and an
// apply button that calls the callback with the field's text.
#include <functional>
#include <memory>
#include <string>

#include "cheatpanel/widget.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace redline::cheats {

class CheatMenuInputField : public WidgetOf<CheatMenuInputField> {
 public:
  struct Data final : IWidgetData {
    Data(std::function<void(const std::string&)> callback, std::string text,
         InputField::ContentType contentType = InputField::ContentType::Standard)
        : callback(std::move(callback)), text(std::move(text)), contentType(contentType) {}
    const std::function<void(const std::string&)> callback;
    const std::string text;
    const InputField::ContentType contentType;
  };

  Ref<InputField> inputField;
  Ref<Button> applyButton;
  Ref<Text> headerText;
  std::shared_ptr<const Data> currentData;

  void Initialize(WidgetDataPtr data) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindParts();
  ListenerId applyListener_ = 0;
};

}  // namespace redline::cheats
