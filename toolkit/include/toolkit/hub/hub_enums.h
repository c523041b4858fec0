#pragma once
// The small vocabularies hub event names are made from. The member names are
// part of the event names, letter for letter (`Hiden`, `RewardRecieved`).
#include <cstdint>

namespace redline::toolkit {

enum class GameLoopEnum : std::int32_t {
  Start = 0,
  Win = 1,
  Fail = 2,
  Init = 3,
  SubscriptionClosed = 4,
  SubscriptionShow = 5,
};

enum class AdTypes : std::int32_t {
  Banner = 0,
  Interstitial = 1,
  Rewarded = 2,
};

enum class AdActionsEnum : std::int32_t {
  Undefined = 0,
  Clicked = 1,
  Shown = 2,
  Failed = 3,
  RewardRecieved = 4,
  Request = 5,
  Loaded = 6,
  Hiden = 7,
};

}  // namespace redline::toolkit
