/*
 * Chooses the concrete class behind each toolkit interface. Adverts and their SDK start-up depend
 * on the isEnabled setting, analytics and remote configuration use the analytics service, and the
 * subscription and rate-us objects are dummies. The methods ending in Or hand back an object the
 * caller already has and create one only for null, which lets a single object serve several
 * interfaces.
 */
#include "toolkit/facade/implementations_factory.h"

#include "adapters/apploving_ads.h"
#include "adapters/apploving_init.h"
#include "adapters/apps_flyer_init.h"
#include "adapters/dummy_ads_implementation.h"
#include "adapters/game_analytics_events.h"
#include "adapters/game_analytics_init.h"
#include "ads/game_analytics_remote_config.h"
#include "host/toolkit_log.h"
#include "prompts/dummy_rate_us.h"
#include "prompts/dummy_subscription.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

// Reads the settings afresh on each call, so an exception raised there leaves through whichever
// factory method asked.
bool AdsEnabled() {
  return SDKSettings::Instance().adsSettings().isEnabled;
}

// One object serves as both ad interfaces.
template <class Interface>
std::shared_ptr<Interface> NewAdImplementation() {
  if (AdsEnabled()) return std::make_shared<ApplovingAds>();
  return std::make_shared<DummyAdsImplementation>();
}

}  // namespace

std::vector<std::shared_ptr<ISDKInit>> ImplementationsFactory::CreateSDKinits() {
  std::vector<std::shared_ptr<ISDKInit>> inits;
  // Disabled adverts leave out only this entry. The order of the list matters, since StartSdks
  // runs it from front to back.
  if (AdsEnabled()) inits.push_back(std::make_shared<ApplovingInit>());
  inits.push_back(std::make_shared<AppsFlyerInit>());
  inits.push_back(std::make_shared<GameAnalyticsInit>());
  return inits;
}

std::shared_ptr<IInterstial> ImplementationsFactory::InterstitialOr(std::shared_ptr<IInterstial> given) {
  if (given) return given;
  return NewAdImplementation<IInterstial>();
}

std::shared_ptr<IRewardedAd> ImplementationsFactory::RewardedOr(std::shared_ptr<IRewardedAd> given) {
  if (given) return given;
  return NewAdImplementation<IRewardedAd>();
}

std::shared_ptr<IDesignEvent> ImplementationsFactory::DesignEventsOr(std::shared_ptr<IDesignEvent> given) {
  if (given) {
    log::Info("Done");
    return given;
  }
  // A design-events object made here is separate from the one AnalyticEventsOr makes.
  return std::make_shared<GameAnalyticsEvents>();
}

std::shared_ptr<IAnalytics> ImplementationsFactory::AnalyticEventsOr(std::shared_ptr<IAnalytics> given) {
  if (given) return given;
  return std::make_shared<GameAnalyticsEvents>();
}

std::shared_ptr<ISubscription> ImplementationsFactory::CreateSubscriptionImplementation() {
  return std::make_shared<DummySubscription>();
}

std::shared_ptr<IRateUs> ImplementationsFactory::CreateRateUsImplementation() {
  return std::make_shared<DummyRateUs>();
}

std::unique_ptr<RemoteConfigsHandler> ImplementationsFactory::GetRemoteConfigHandler() {
  // The constructor subscribes to the analytics service at once, so the service must be reachable
  // by this point.
  return std::make_unique<GameAnalyticsRemoteConfig>();
}

}  // namespace redline::toolkit
