#pragma once
// The value of any kind that travels with a hub event: nothing, a text, an
// integer, or one of the records the ad mediation service hands over.
#include <string>
#include <variant>

#include "toolkit/services/ad_records.h"

namespace redline::toolkit {

using EventValue = std::variant<std::monostate, std::string, int, AdInfo, AdErrorInfo, AdReward>;

// The value's text form: a text as is, an integer in decimal digits, nothing
// as empty text, a record as its type name ("AdInfo", "AdErrorInfo",
// "AdReward"), which never parses as a number.
std::string EventValueText(const EventValue& value);

}  // namespace redline::toolkit
