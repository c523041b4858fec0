/*
 * Declares a text-only panel entry: its record holds a string and no callback, and the widget
 * keeps the record it shows alive through a shared pointer.
 */
#pragma once
// A section header: one label.
#include <memory>
#include <string>

#include "cheatpanel/widget.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace redline::cheats {

class CheatMenuSeparator : public WidgetOf<CheatMenuSeparator> {
 public:
  struct Data final : IWidgetData {
    explicit Data(std::string text) : text(std::move(text)) {}
    const std::string text;
  };

  Ref<Text> text;
  std::shared_ptr<const Data> currentData;

  void Initialize(WidgetDataPtr data) override;

 private:
  void FindParts();
};

}  // namespace redline::cheats
