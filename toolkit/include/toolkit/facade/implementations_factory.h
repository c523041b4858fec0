#pragma once
// Every choice of toolkit implementation is made here. The Create...(o)
// operations return `o` itself when it implements the interface asked for
// (so one object can serve several interfaces), and otherwise build this
// build's choice.
#include <cstddef>
#include <memory>
#include <vector>

#include "toolkit/ads/remote_configs_handler.h"
#include "toolkit/interfaces/analytics.h"
#include "toolkit/interfaces/design_event.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rate_us.h"
#include "toolkit/interfaces/rewarded_ad.h"
#include "toolkit/interfaces/sdk_init.h"
#include "toolkit/interfaces/subscription.h"

namespace redline::toolkit {

class ImplementationsFactory {
 public:
  // ApplovingInit (only when ads are enabled), then AppsFlyerInit, then
  // GameAnalyticsInit.
  static std::vector<std::shared_ptr<ISDKInit>> CreateSDKinits();

  // `o`, else ApplovingAds when ads are enabled, else DummyAdsImplementation.
  template <class T>
  static std::shared_ptr<IInterstial> CreateInterstitialImplementation(const std::shared_ptr<T>& o) {
    return InterstitialOr(std::dynamic_pointer_cast<IInterstial>(o));
  }
  static std::shared_ptr<IInterstial> CreateInterstitialImplementation(std::nullptr_t = nullptr) {
    return InterstitialOr(nullptr);
  }

  // The same choice for rewarded adverts.
  template <class T>
  static std::shared_ptr<IRewardedAd> CreateRewardedImplementation(const std::shared_ptr<T>& o) {
    return RewardedOr(std::dynamic_pointer_cast<IRewardedAd>(o));
  }
  static std::shared_ptr<IRewardedAd> CreateRewardedImplementation(std::nullptr_t = nullptr) {
    return RewardedOr(nullptr);
  }

  // `o` (writing "Done" to the log), else a new GameAnalyticsEvents.
  template <class T>
  static std::shared_ptr<IDesignEvent> CreateDesignEventsImplementation(const std::shared_ptr<T>& o) {
    return DesignEventsOr(std::dynamic_pointer_cast<IDesignEvent>(o));
  }
  static std::shared_ptr<IDesignEvent> CreateDesignEventsImplementation(std::nullptr_t = nullptr) {
    return DesignEventsOr(nullptr);
  }

  // `o`, else a new GameAnalyticsEvents.
  template <class T>
  static std::shared_ptr<IAnalytics> CreateAnalyticEventsImplementation(const std::shared_ptr<T>& o) {
    return AnalyticEventsOr(std::dynamic_pointer_cast<IAnalytics>(o));
  }
  static std::shared_ptr<IAnalytics> CreateAnalyticEventsImplementation(std::nullptr_t = nullptr) {
    return AnalyticEventsOr(nullptr);
  }

  static std::shared_ptr<ISubscription> CreateSubscriptionImplementation();
  static std::shared_ptr<IRateUs> CreateRateUsImplementation();
  static std::unique_ptr<RemoteConfigsHandler> GetRemoteConfigHandler();

 private:
  static std::shared_ptr<IInterstial> InterstitialOr(std::shared_ptr<IInterstial> given);
  static std::shared_ptr<IRewardedAd> RewardedOr(std::shared_ptr<IRewardedAd> given);
  static std::shared_ptr<IDesignEvent> DesignEventsOr(std::shared_ptr<IDesignEvent> given);
  static std::shared_ptr<IAnalytics> AnalyticEventsOr(std::shared_ptr<IAnalytics> given);
};

}  // namespace redline::toolkit
