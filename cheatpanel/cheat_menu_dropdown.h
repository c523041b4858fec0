#pragma once
// A drop-down entry: a header and one option per value of the record's
// list (its text form); choosing one calls the callback with its index.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cheatpanel/widget.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace redline::cheats {

class CheatMenuDropdown : public WidgetOf<CheatMenuDropdown> {
 public:
  struct Data final : IWidgetData {
    // `values`: any sequence of values fmt can print; each is kept as its text form.
    template <class Values>
    Data(std::function<void(int)> callback, std::string textHeader, const Values& values)
        : callback(std::move(callback)), textHeader(std::move(textHeader)), listData(TextForms(values)) {}
    Data(std::function<void(int)> callback, std::string textHeader, std::initializer_list<std::string> values)
        : callback(std::move(callback)), textHeader(std::move(textHeader)), listData(values) {}
    const std::function<void(int)> callback;
    const std::string textHeader;
    const std::vector<std::string> listData;

   private:
    template <class Values>
    static std::vector<std::string> TextForms(const Values& values) {
      std::vector<std::string> forms;
      for (const auto& value : values) forms.push_back(fmt::format("{}", value));
      return forms;
    }
  };

  Ref<Text> headerText;
  Ref<Dropdown> dropdown;
  std::shared_ptr<const Data> currentData;
  std::vector<std::string> listNameOptions;

  void Initialize(WidgetDataPtr data) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  ListenerId valueListener_ = 0;
};

}  // namespace redline::cheats
