#pragma once
// Builds hub event names from the enumerations, so publishers and
// subscribers agree on a name without sharing string constants.
#include <string>

#include "toolkit/hub/hub_enums.h"

namespace redline::toolkit {

class AdEventsNameCreator {
 public:
  // The member's name, e.g. "Win".
  static std::string GetName(GameLoopEnum gameLoopAction);
  // The ad type's name followed by the action's, e.g. "InterstitialHiden".
  static std::string GetName(AdTypes adType, AdActionsEnum action);
};

// Member names; a value that is no member is written as its decimal digits.
std::string ToString(GameLoopEnum value);
std::string ToString(AdTypes value);
std::string ToString(AdActionsEnum value);

}  // namespace redline::toolkit
