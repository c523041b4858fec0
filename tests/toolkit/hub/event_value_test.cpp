/*
 * Pins the text form of event values: an empty value gives empty text, strings pass unchanged,
 * integers become decimal, and ad records give only their type name, so their fields do not show.
 */
#include "toolkit/hub/event_value.h"

#include <gtest/gtest.h>

namespace redline::toolkit {
namespace {

TEST(EventValue, TextForm) {
  const std::pair<EventValue, const char*> cases[] = {
      {EventValue{}, ""},
      {EventValue{std::string("12")}, "12"},
      {EventValue{"LevelStart"}, "LevelStart"},
      {EventValue{1}, "1"},
      {EventValue{-305}, "-305"},
      {EventValue{AdInfo{"unit", "INTER", "net", "p", 0.5}}, "AdInfo"},
      {EventValue{AdErrorInfo{3, "no fill"}}, "AdErrorInfo"},
      {EventValue{AdReward{"coins", 10}}, "AdReward"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(EventValueText(value), text);
}

}  // namespace
}  // namespace redline::toolkit
