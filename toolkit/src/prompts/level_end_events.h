#pragma once
// The hub events that end a level, in the order the prompts register on them.
#include <array>
#include <string>

#include "hub/ad_events_name_creator.h"

namespace redline::toolkit {

inline std::array<std::string, 2> LevelEndEventNames() {
  return {AdEventsNameCreator::GetName(GameLoopEnum::Win), AdEventsNameCreator::GetName(GameLoopEnum::Fail)};
}

}  // namespace redline::toolkit
