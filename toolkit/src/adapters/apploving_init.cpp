/*
 * Bridges the ad mediation service to the hub and starts its SDK. Initilize first republishes the
 * service's advert callbacks as hub events, then AfterConsentCallback passes on the privacy
 * settings and SDK key and starts the SDK. Once the service reports that it is initialised,
 * OnSdkInitialized requests the adverts and puts up the banner. The subscription ids gather in
 * _subscriptions, which the destructor uses to withdraw them.
 */
#include "adapters/apploving_init.h"

#include "adapters/sdk_key_names.h"
#include "host/toolkit_log.h"
#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "toolkit/host/toolkit_host.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

using AdEvent = IAdMediationService::AdEvent;

// The key list is decrypted on each call, so AfterConsentCallback alone decrypts it four times. A
// name that is not in the list gives empty text rather than an exception.
std::string GetKey(const char* keyName) {
  return SDKSettings::Instance().GetKey(keyName);
}

// Adds the one-value event and lets the service's callback fire it.
std::uint64_t Publish(IAdMediationService& service, AdEvent event, AdTypes type, AdActionsEnum action) {
  // The trigger is copied into the service's callback, so firing the event later needs neither a
  // hub lookup nor this object.
  HubAction trigger = EventsObserver::Instance().AddEvent(AdEventsNameCreator::GetName(type, action));
  return service.Subscribe(
      event, [trigger](const std::string& adUnitId, const AdInfo& info) { trigger(adUnitId, info); });
}

// Adds the two-value display-failed event and returns its trigger.
IAdMediationService::AdFailedCallback PublishFailed(AdTypes type) {
  HubAction2 trigger =
      EventsObserver::Instance().AddEvent2(AdEventsNameCreator::GetName(type, AdActionsEnum::Failed));
  return [trigger](const std::string& adUnitId, const AdErrorInfo& error, const AdInfo& info) {
    // The ad unit id becomes the event's label, and the error and advert info its two values.
    trigger(adUnitId, error, info);
  };
}

// The SDK-initialised callback and the banner calls run after start-up
// released the settings asset, so their key lookups read it again and may
// fail; the failure must not escape into the service's callback. The
// error's text names the cause, never a key.
template <class Step>
void ReportingSettingsErrors(const char* what, Step step) {
  // Only settings errors stop here; any other exception passes through. A step that throws is
  // abandoned where it stood, so what follows the failed lookup is not done.
  try {
    step();
  } catch (const ToolkitSettingsError& error) {
    log::Error("[SDK] {} failed: {}", what, error.what());
  }
}

}  // namespace

// The reward and SDK-initialised callbacks capture this, so they must not stay with the service
// after the object is gone.
ApplovingInit::~ApplovingInit() {
  if (_subscriptions.empty()) return;
  // A service already gone took its subscriptions with it.
  IAdMediationService* service = Services::InstalledAdMediation();
  if (service == nullptr) return;
  for (std::uint64_t id : _subscriptions) service->Unsubscribe(id);
}

// All advert events are connected before AfterConsentCallback starts the SDK, so an advert event
// raised during start-up already has its route to the hub.
void ApplovingInit::Initilize() {
  IAdMediationService& service = Services::AdMediation();
  const auto keep = [this](std::uint64_t id) { _subscriptions.push_back(id); };
  keep(Publish(service, AdEvent::InterstitialDisplayed, AdTypes::Interstitial, AdActionsEnum::Shown));
  keep(Publish(service, AdEvent::InterstitialHidden, AdTypes::Interstitial, AdActionsEnum::Hiden));
  keep(service.SubscribeInterstitialDisplayFailed(PublishFailed(AdTypes::Interstitial)));
  keep(Publish(service, AdEvent::InterstitialClicked, AdTypes::Interstitial, AdActionsEnum::Clicked));
  keep(Publish(service, AdEvent::RewardedDisplayed, AdTypes::Rewarded, AdActionsEnum::Shown));
  keep(Publish(service, AdEvent::RewardedHidden, AdTypes::Rewarded, AdActionsEnum::Hiden));
  keep(service.SubscribeRewardedDisplayFailed(PublishFailed(AdTypes::Rewarded)));

  // Assigned before the reward subscription below, whose callback fires this trigger.
  OnRecievedRewardObserverCallBack = EventsObserver::Instance().AddEvent2(
      AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::RewardRecieved));
  keep(service.SubscribeRewardReceived([this](const std::string& adUnitId, const AdReward& reward,
                                              const AdInfo& info) { OnAdRecievedReward(adUnitId, reward, info); }));

  keep(Publish(service, AdEvent::RewardedClicked, AdTypes::Rewarded, AdActionsEnum::Clicked));
  // Consent is recorded as granted at every start; no window is shown.
  AfterConsentCallback();
}

// Runs as part of start-up, so its key lookups are not wrapped in ReportingSettingsErrors: a key
// list that cannot be decrypted leaves Initilize as an exception.
void ApplovingInit::AfterConsentCallback() {
  ToolkitHost::Get().SetInt(_consentKey, 1);

  IAdMediationService& service = Services::AdMediation();
  const AdsSettings& settings = SDKSettings::Instance().adsSettings();
  // The three privacy values are handed over before the key and InitializeSdk, so the SDK has them
  // from its start.
  service.SetHasUserConsent(true);
  service.SetIsAgeRestrictedUser(settings.AgeRestrictedUser);
  service.SetDoNotSell(settings.DoNotSell);

  // Subscribed before InitializeSdk, so a service that initialises at once, inside that call,
  // still reaches OnSdkInitialized.
  _subscriptions.push_back(service.SubscribeSdkInitialized([this] { OnSdkInitialized(); }));
  service.SetSdkKey(GetKey(SdkKeyNames::kMaxSdkKey));
  service.InitializeSdk();

  // Asked for at once; the service queues them until it is initialised.
  service.LoadRewardedAd(GetKey(SdkKeyNames::kMaxRewardedKey));
  service.LoadInterstitial(GetKey(SdkKeyNames::kMaxInterKey));
  service.LoadBanner(GetKey(SdkKeyNames::kMaxBannerKey));
}

void ApplovingInit::OnSdkInitialized() {
  log::Info("MAX SDK Initialized");
  // The three steps share one guard: if the interstitial key lookup throws, the rewarded and
  // banner steps are skipped as well. The banner comes last, so trouble there does not hold back
  // the other two.
  ReportingSettingsErrors("Loading the adverts after the SDK started", [this] {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
  });
}

void ApplovingInit::OnAdRecievedReward(const std::string& adUnitId, const AdReward& reward,
                                       const AdInfo& adInfo) {
  OnRecievedRewardObserverCallBack(adUnitId, reward, adInfo);
}

void ApplovingInit::InitializeInterstitialAds() {
  const std::string key = GetKey(SdkKeyNames::kMaxInterKey);
  CorvoGamesLoger::DebugLog("Initialize Inter with ad unit = " + key);
  Services::AdMediation().LoadInterstitial(key);
}

void ApplovingInit::InitializeRewardedAds() {
  const std::string key = GetKey(SdkKeyNames::kMaxRewardedKey);
  CorvoGamesLoger::DebugLog("Initialize Rewarded Ad with ad unit = " + key);
  Services::AdMediation().LoadRewardedAd(key);
}

void ApplovingInit::InitializeBannerAds() {
  const std::string key = GetKey(SdkKeyNames::kMaxBannerKey);
  CorvoGamesLoger::DebugLog("Initialize Banner with ad unit = " + key);
  IAdMediationService& service = Services::AdMediation();
  // The banner is created first because the colour and show calls address it by the same ad unit
  // key.
  service.CreateBanner(key, BannerPosition::BottomCenter);
  service.SetBannerBackgroundColor(key, BannerColor{0, 0, 0, 1});
  // ShowBanner looks the key up again and has its own guard, so a settings error there is logged
  // as a banner failure and does not reach the guard in OnSdkInitialized.
  ShowBanner();
}

void ApplovingInit::ShowBanner() {
  ReportingSettingsErrors("Showing the banner",
                          [] { Services::AdMediation().ShowBanner(GetKey(SdkKeyNames::kMaxBannerKey)); });
}

void ApplovingInit::HideBanner() {
  // If the key lookup throws, HideBanner on the service is not called and the banner stays as it
  // was.
  ReportingSettingsErrors("Hiding the banner",
                          [] { Services::AdMediation().HideBanner(GetKey(SdkKeyNames::kMaxBannerKey)); });
}

}  // namespace redline::toolkit
