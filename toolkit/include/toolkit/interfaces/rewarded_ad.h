#pragma once
// Shows a rewarded advert. rwCompleted runs when the reward is granted,
// rwClosed when the advert closes; either may be empty.
#include <string>

#include "toolkit/interfaces/toolkit_callback.h"

namespace redline::toolkit {

class IRewardedAd {
 public:
  virtual ~IRewardedAd();
  virtual void ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                            ToolkitCallback rwClosed) = 0;
};

}  // namespace redline::toolkit
