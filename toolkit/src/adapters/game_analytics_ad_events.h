#pragma once
// Ad lifecycle steps as ad events of the game analytics service.
#include "toolkit/interfaces/ad_events.h"
#include "toolkit/services/game_analytics_service.h"

namespace redline::toolkit {

class GameAnalyticsAdEvents : public IAdEvents {
 public:
  void SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                   const std::string& adPlacement) override;

  // The service's ad type for a toolkit ad type; anything unknown is Undefined.
  static GAAdType ServiceAdType(AdTypes adType);
};

}  // namespace redline::toolkit
