/*
 * Converts an EventValue to text by visiting the alternative it holds. An empty value gives an
 * empty string, text comes back unchanged and an int becomes decimal digits, while the ad structs
 * give just their type name, not their contents.
 */
#include "toolkit/hub/event_value.h"

namespace redline::toolkit {
namespace {

struct TextOf {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(const std::string& text) const { return text; }
  std::string operator()(int number) const { return std::to_string(number); }
  std::string operator()(const AdInfo&) const { return "AdInfo"; }
  std::string operator()(const AdErrorInfo&) const { return "AdErrorInfo"; }
  std::string operator()(const AdReward&) const { return "AdReward"; }
};

}  // namespace

std::string EventValueText(const EventValue& value) {
  return std::visit(TextOf{}, value);
}

}  // namespace redline::toolkit
