/*
 * Forwards ad lifecycle steps to the game analytics service in that service's own enums. The type
 * is mapped case by case, but the action is converted by its number, so reordering either action
 * enum would change what is reported.
 */
#include "adapters/game_analytics_ad_events.h"

#include "toolkit/services/services.h"

namespace redline::toolkit {

GAAdType GameAnalyticsAdEvents::ServiceAdType(AdTypes adType) {
  switch (adType) {
    case AdTypes::Banner:
      return GAAdType::Banner;
    case AdTypes::Interstitial:
      return GAAdType::Interstitial;
    case AdTypes::Rewarded:
      return GAAdType::RewardedVideo;
  }
  // Reached by any value without a case above, as the switch has no default.
  return GAAdType::Undefined;
}

void GameAnalyticsAdEvents::SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                                        const std::string& adPlacement) {
  // The action values match the service's up to Loaded and pass unchanged.
  Services::GameAnalytics().AddAdEvent(static_cast<GAAdAction>(static_cast<int>(adAction)),
                                       ServiceAdType(adType), adSdkName, adPlacement);
}

}  // namespace redline::toolkit
