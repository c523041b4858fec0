#pragma once
// What a panel entry is: a plain record naming the kind of widget and what
// it shows and calls. Records are fixed at construction and shared by the
// content that lists them and the widget that shows them.
#include <memory>
#include <string>

namespace redline::cheats {

class IWidgetData {
 public:
  virtual ~IWidgetData() = default;
  // The record's text form for messages: its type's name.
  virtual std::string ToString() const;
};

using WidgetDataPtr = std::shared_ptr<const IWidgetData>;

}  // namespace redline::cheats
