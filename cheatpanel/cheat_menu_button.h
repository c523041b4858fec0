#pragma once
// A button entry: its label and a click that calls the record's callback.
// A record with a confirmation question asks first: the click shows the
// question with a confirm and a cancel button, and only confirm calls the
// callback. The question goes away with cancel, with confirm, and when the
// panel is hidden, so a panel opened again never shows one still asking.
#include <functional>
#include <memory>
#include <string>

#include "cheatpanel/widget.h"
#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace redline::cheats {

class CheatMenuButton : public WidgetOf<CheatMenuButton> {
 public:
  struct Data final : IWidgetData {
    Data(std::function<void()> callback, std::string text, std::string confirmation = {})
        : callback(std::move(callback)), text(std::move(text)), confirmation(std::move(confirmation)) {}
    const std::function<void()> callback;
    const std::string text;
    // Asked before the callback runs; empty: the click runs it at once.
    const std::string confirmation;
  };

  // The labels of the two answers.
  static constexpr const char* kConfirmLabel = "Confirm";
  static constexpr const char* kCancelLabel = "Cancel";

  Ref<Button> button;
  Ref<Text> text;  // the label
  std::shared_ptr<const Data> currentData;
  // The question and its answers, active only while it is asked.
  Ref<GameObject> confirmationRoot;
  Ref<Text> confirmationText;
  Ref<Button> confirmButton;
  Ref<Button> cancelButton;

  void Initialize(WidgetDataPtr data) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsAskingConfirmation() const;

 private:
  void FindParts();
  void Ask();
  void Answer(bool confirmed);
  ListenerId clickListener_ = 0, confirmListener_ = 0, cancelListener_ = 0;
};

}  // namespace redline::cheats
