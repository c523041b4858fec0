#pragma once
// A button entry: its label and a click that calls the record's callback.
#include <functional>
#include <memory>
#include <string>

#include "cheatpanel/widget.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace redline::cheats {

class CheatMenuButton : public WidgetOf<CheatMenuButton> {
 public:
  struct Data final : IWidgetData {
    Data(std::function<void()> callback, std::string text) : callback(std::move(callback)), text(std::move(text)) {}
    const std::function<void()> callback;
    const std::string text;
  };

  Ref<Button> button;
  Ref<Text> text;  // the label
  std::shared_ptr<const Data> currentData;

  void Initialize(WidgetDataPtr data) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void FindParts();
  ListenerId clickListener_ = 0;
};

}  // namespace redline::cheats
