/*
 * Assembles the toolkit once per instance: it starts the outside SDKs, creates the ad and
 * analytics implementations, then builds the limiter and managers on top of them. Two fallbacks
 * keep start-up going. A settings error caught inside Build swaps in placeholders on the spot,
 * while an exception that leaves Build makes Initilize drop what was built and build again on
 * placeholders. Both compare the hub with a snapshot taken before the SDKs started and remove the
 * events added since.
 */
#include "toolkit/facade/corvo_tool_kit.h"

#include <string>
#include <utility>

#include "adapters/dummy_ads_implementation.h"
#include "adapters/dummy_analytics.h"
#include "ads/ads_limiter.h"
#include "host/toolkit_log.h"
#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "toolkit/adapters/analytycs_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/ads/remote_configs_handler.h"
#include "toolkit/facade/implementations_factory.h"
#include "toolkit/facade/startup_settings.h"
#include "toolkit/prompts/rate_us_manager.h"
#include "toolkit/prompts/subscriptions_manager.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

// Returns a reference so that Instance, SetInstance and ResetForTests all change the same pointer.
// The pointer owns its object, but only ResetForTests deletes it; otherwise the instance lives
// until the process ends.
CorvoToolKit*& Slot() {
  static CorvoToolKit* instance = nullptr;
  return instance;
}

// The events an ad network start-up adds, one-value and two-value.
struct AdEventName {
  std::string name;
  // Picks the hub calls to use: HasEvent2 and RemoveEvent2 when true, HasEvent and RemoveEvent
  // when false.
  bool twoValue;
};

// The order must be the same on each call, because AdEventsPresent and RemoveAdEventsAddedSince
// match entries by index. There are nine: three one-value events and Failed for both advert types,
// plus the reward event.
std::vector<AdEventName> AdNetworkEventNames() {
  std::vector<AdEventName> names;
  for (AdTypes type : {AdTypes::Interstitial, AdTypes::Rewarded}) {
    for (AdActionsEnum action : {AdActionsEnum::Shown, AdActionsEnum::Hiden, AdActionsEnum::Clicked})
      names.push_back({AdEventsNameCreator::GetName(type, action), false});
    names.push_back({AdEventsNameCreator::GetName(type, AdActionsEnum::Failed), true});
  }
  names.push_back({AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::RewardRecieved), true});
  return names;
}

// The level events the analytics implementation adds.
std::vector<std::string> GameLoopEventNames() {
  return {AdEventsNameCreator::GetName(GameLoopEnum::Start), AdEventsNameCreator::GetName(GameLoopEnum::Win),
          AdEventsNameCreator::GetName(GameLoopEnum::Fail)};
}

// Gives one flag per name in the order of GameLoopEventNames; RemoveGameLoopEventsAddedSince
// relies on that order.
std::vector<bool> GameLoopEventsPresent() {
  const EventsObserver& hub = EventsObserver::Instance();
  std::vector<bool> present;
  for (const std::string& name : GameLoopEventNames()) present.push_back(hub.HasEvent(name));
  return present;
}

std::vector<bool> AdEventsPresent() {
  const EventsObserver& hub = EventsObserver::Instance();
  std::vector<bool> present;
  for (const AdEventName& event : AdNetworkEventNames())
    present.push_back(event.twoValue ? hub.HasEvent2(event.name) : hub.HasEvent(event.name));
  return present;
}

void ReportStartupFailure(const std::string& cause) {
  log::Error("[SDK] Toolkit start-up could not use its settings: {}. Adverts and analytics run on placeholders.",
             cause);
}

void ReportStartupError(const std::string& cause) {
  log::Error("[SDK] Toolkit start-up failed: {}. Adverts and analytics run on placeholders.", cause);
}

}  // namespace

CorvoToolKit::CorvoToolKit() = default;
CorvoToolKit::~CorvoToolKit() = default;

CorvoToolKit& CorvoToolKit::Instance() {
  CorvoToolKit*& instance = Slot();
  if (!instance) instance = new CorvoToolKit();
  return *instance;
}

// Works only while the slot is empty, so it has to come before the first Instance call, which
// fills the slot itself. A refused instance is destroyed on return, since the unique_ptr still
// owns it.
void CorvoToolKit::SetInstance(std::unique_ptr<CorvoToolKit> instance) {
  if (Slot()) {
    CorvoGamesLoger::DebugError("General SDK Instance already exists");
    return;
  }
  Slot() = instance.release();
}

void CorvoToolKit::ResetForTests() {
  delete Slot();
  Slot() = nullptr;
  SubscriptionsManager::ResetPeriodForTests();
}

// A manager set before Initilize does not last: BuildManagers assigns all four managers anew.
void CorvoToolKit::SetAdManager(std::shared_ptr<AdManager> manager) {
  _adManager = std::move(manager);
}
void CorvoToolKit::SetAnalyticsManager(std::shared_ptr<AnalytycsManager> manager) {
  _analytycsManager = std::move(manager);
}
void CorvoToolKit::SetSubscriptionManager(std::shared_ptr<SubscriptionsManager> manager) {
  _subscriptionManager = std::move(manager);
}
void CorvoToolKit::SetRateUsManager(std::shared_ptr<RateUsManager> manager) {
  _rateUsManager = std::move(manager);
}

void CorvoToolKit::StartSdks() {
  std::vector<std::shared_ptr<ISDKInit>> inits = ImplementationsFactory::CreateSDKinits();
  // Only the start-ups that went through are kept; the one that failed goes
  // at once, taking its service subscriptions with it.
  for (std::shared_ptr<ISDKInit>& init : inits) {
    // An exception here ends the loop and goes on to the caller, so the start-ups listed after the
    // failing one do not run.
    init->Initilize();
    _sdkInits.push_back(std::move(init));
  }
}

CorvoToolKit::AdImplementations CorvoToolKit::CreateAdImplementations() {
  std::shared_ptr<IInterstial> interstitial = ImplementationsFactory::CreateInterstitialImplementation();
  // The object chosen implements both interfaces, so it is handed back.
  std::shared_ptr<IRewardedAd> rewarded = ImplementationsFactory::CreateRewardedImplementation(interstitial);
  return {std::move(interstitial), std::move(rewarded)};
}

void CorvoToolKit::RemoveAdEventsAddedSince(const std::vector<bool>& presentBefore) {
  EventsObserver& hub = EventsObserver::Instance();
  const std::vector<AdEventName> names = AdNetworkEventNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An event that was there before the snapshot is not this start-up's to remove. The presence
    // checks below are still needed, as a start-up that failed early may not have added all of its
    // events.
    if (presentBefore[i]) continue;
    if (names[i].twoValue && hub.HasEvent2(names[i].name)) hub.RemoveEvent2(names[i].name);
    if (!names[i].twoValue && hub.HasEvent(names[i].name)) hub.RemoveEvent(names[i].name);
  }
}

void CorvoToolKit::RemoveGameLoopEventsAddedSince(const std::vector<bool>& presentBefore) {
  EventsObserver& hub = EventsObserver::Instance();
  const std::vector<std::string> names = GameLoopEventNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!presentBefore[i] && hub.HasEvent(names[i])) hub.RemoveEvent(names[i]);
}

void CorvoToolKit::Initilize(ToolkitCallback onFirstSubscriptionClosed) {
  if (_wasInitialized) {
    CorvoGamesLoger::DebugError("CorvoToolKit was already initialized");
    return;
  }
  // Set before any work is done, so a second call is refused even if it comes from inside the
  // start-up or after one that threw.
  _wasInitialized = true;

  // Publishers first: the subscription offer, the outside SDKs (the ad
  // network adds the ad lifecycle events), the ad and analytics
  // implementations. Subscribers (limiter, managers) come after them all.
  std::shared_ptr<ISubscription> subscription = ImplementationsFactory::CreateSubscriptionImplementation();
  // Taken after the subscription offer is created and before Build, so a fallback leaves alone
  // whatever events the hub held at this point.
  const EventsBefore before{AdEventsPresent(), GameLoopEventsPresent()};
  try {
    Build(subscription, before);
  } catch (const std::exception& error) {
    ReportStartupError(error.what());
    StartOverOnPlaceholders(subscription, before);
  } catch (...) {
    ReportStartupError("an error that is not a std::exception");
    StartOverOnPlaceholders(subscription, before);
  }

  // An empty std::function throws when called, so a do-nothing callback takes its place.
  if (!onFirstSubscriptionClosed) onFirstSubscriptionClosed = [] {};
  _subscriptionManager->FirstSubscription(std::move(onFirstSubscriptionClosed));

  // Comes last because the factory and ReadStartupSettings go through SDKSettings::Instance while
  // building.
  SDKSettings::SetInstance(nullptr);
}

void CorvoToolKit::Build(const std::shared_ptr<ISubscription>& subscription, const EventsBefore& before) {
  // Once false it stays false: a settings error from the SDKs or from the ad implementations moves
  // both adverts and analytics to placeholders. Exceptions of other types pass through to
  // Initilize.
  bool settingsUsable = true;
  try {
    StartSdks();
  } catch (const ToolkitSettingsError& error) {
    ReportStartupFailure(error.what());
    settingsUsable = false;
  }

  // Created even when the settings were unusable, so on this path the managers may run on
  // placeholders while configuration still comes from the analytics service.
  _remoteConfigsHandler = ImplementationsFactory::GetRemoteConfigHandler();

  AdImplementations ads;
  if (settingsUsable) {
    try {
      ads = CreateAdImplementations();
    } catch (const ToolkitSettingsError& error) {
      ReportStartupFailure(error.what());
      settingsUsable = false;
    }
  }
  if (!settingsUsable) ads = PlaceholderAds(before);

  // No catch surrounds this choice: an error while creating the analytics leads to the full
  // rebuild in StartOverOnPlaceholders.
  std::shared_ptr<IAnalytics> analytics = settingsUsable
                                              ? ImplementationsFactory::CreateAnalyticEventsImplementation()
                                              : PlaceholderAnalytics(before);
  BuildManagers(subscription, ads, analytics);
}

void CorvoToolKit::StartOverOnPlaceholders(const std::shared_ptr<ISubscription>& subscription,
                                           const EventsBefore& before) {
  // What was built goes first: the destructors take their registrations
  // with the hub, the handler and the services back.
  _subscriptionManager.reset();
  _rateUsManager.reset();
  _analytycsManager.reset();
  _adManager.reset();
  // The limiter has to go before the handler, because its destructor removes its registration
  // there. The ad manager was handed the same limiter and is therefore released first.
  _adsLimiter.reset();
  _remoteConfigsHandler.reset();
  _sdkInits.clear();
  // The plain base class is used here: it logs each request and returns an empty string, and it
  // needs no analytics service.
  _remoteConfigsHandler = std::make_unique<RemoteConfigsHandler>();
  const AdImplementations ads = PlaceholderAds(before);
  BuildManagers(subscription, ads, PlaceholderAnalytics(before));
}

CorvoToolKit::AdImplementations CorvoToolKit::PlaceholderAds(const EventsBefore& before) {
  // Removal comes before the placeholder is constructed, so nothing the placeholder adds can be
  // taken away by it.
  RemoveAdEventsAddedSince(before.adEvents);
  auto placeholder = std::make_shared<DummyAdsImplementation>();
  return {placeholder, placeholder};
}

std::shared_ptr<IAnalytics> CorvoToolKit::PlaceholderAnalytics(const EventsBefore& before) {
  // Adds and fires Start, Win and Fail as the service's adapter would, so
  // pacing and the prompts still count levels.
  RemoveGameLoopEventsAddedSince(before.gameLoopEvents);
  return std::make_shared<DummyAnalytics>();
}

void CorvoToolKit::BuildManagers(const std::shared_ptr<ISubscription>& subscription, const AdImplementations& ads,
                                 const std::shared_ptr<IAnalytics>& analytics) {
  std::shared_ptr<IDesignEvent> designEvents =
      ImplementationsFactory::CreateDesignEventsImplementation(analytics);
  std::shared_ptr<IRateUs> rateUs = ImplementationsFactory::CreateRateUsImplementation();

  // Yields default records when the settings cannot be read, so the same code serves the
  // placeholder path.
  const StartupSettings settings = ReadStartupSettings();
  // The handler must exist by now, as it is dereferenced, and the implementations must have been
  // created so that the hub events the limiter registers on are there. The ad manager follows
  // because it takes the limiter.
  _adsLimiter = std::make_shared<AdsLimiter>(*_remoteConfigsHandler, settings.ads);
  _adManager = std::make_shared<AdManager>(ads.interstitial, ads.rewarded, _adsLimiter, settings.ads);
  _analytycsManager = std::make_shared<AnalytycsManager>(analytics, designEvents);
  _rateUsManager = std::make_shared<RateUsManager>(rateUs, settings.rateUs);
  _subscriptionManager = std::make_shared<SubscriptionsManager>(subscription, settings.subscription);
}

}  // namespace redline::toolkit
