/*
 * Shows interstitial and rewarded adverts and keeps the next one loading. Closes and display
 * failures arrive as hub events, while rewards come straight from the mediation service through a
 * subscription made for each show. ShowRewarded opens a request by storing its callbacks and
 * subscription id, and both the close and the failure path finish it in EndOpenRequest. The reload
 * handlers stay on the hub for the object's whole life, the close handler only while a request is
 * open.
 */
#include "adapters/apploving_ads.h"

#include <utility>

#include "adapters/sdk_key_names.h"
#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "toolkit/interfaces/run_game_callback.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

std::string Name(AdTypes type, AdActionsEnum action) {
  return AdEventsNameCreator::GetName(type, action);
}

// Takes the callback out before calling it, so it runs at most once even if
// it starts another advert.
ToolkitCallback TakeOut(ToolkitCallback& callback) {
  // A moved-from callback is not guaranteed to be empty, so it is cleared explicitly.
  ToolkitCallback taken = std::move(callback);
  callback = nullptr;
  return taken;
}

}  // namespace

// Both key lookups come before any registration, so if one throws, no handler holding this pointer
// is left on the hub.
ApplovingAds::ApplovingAds()
    : _interstitialKey(SDKSettings::Instance().GetKey(SdkKeyNames::kMaxInterKey)),
      _rewardedKey(SDKSettings::Instance().GetKey(SdkKeyNames::kMaxRewardedKey)) {
  ForEachReloadHandler(true);
}

ApplovingAds::~ApplovingAds() {
  ForEachReloadHandler(false);
  // A request still open goes without its callbacks: the game is going too.
  if (!_rewardSubscription) return;
  EventsObserver& hub = EventsObserver::Instance();
  const std::string hiden = Name(AdTypes::Rewarded, AdActionsEnum::Hiden);
  if (hub.HasEvent(hiden)) hub.RemoveAction(hiden, CloseHandler());
  // A service already gone took its subscriptions with it.
  if (IAdMediationService* service = Services::InstalledAdMediation()) service->Unsubscribe(*_rewardSubscription);
}

// One routine adds and removes, so the two lists cannot drift apart. Removal builds a fresh
// action, and lambdas cannot be compared, so the owner and tag have to identify it; a tag must be
// the same for both directions and distinct within its event.
void ApplovingAds::ForEachReloadHandler(bool add) {
  EventsObserver& hub = EventsObserver::Instance();
  const auto failed = [&](AdTypes type, const char* tag, void (ApplovingAds::*reload)()) {
    const std::string name = Name(type, AdActionsEnum::Failed);
    HubAction2 action = HubAction2::Make(
        this, tag,
        [this, reload](const std::string&, const EventValue&, const EventValue&) { (this->*reload)(); });
    if (add)
      hub.RegisterAction(name, std::move(action));
    else if (hub.HasEvent2(name))
      hub.RemoveAction(name, action);
  };
  const auto hiden = [&](AdTypes type, const char* tag, void (ApplovingAds::*reload)()) {
    const std::string name = Name(type, AdActionsEnum::Hiden);
    HubAction action = HubAction::Make(
        this, tag, [this, reload](const std::string&, const EventValue&) { (this->*reload)(); });
    if (add)
      hub.RegisterAction(name, std::move(action));
    else if (hub.HasEvent(name))
      hub.RemoveAction(name, action);
  };
  failed(AdTypes::Interstitial, "reload inter after failure", &ApplovingAds::ReloadInterstitial);
  // A failed rewarded display also has a request to finish, so it does not go straight to
  // ReloadRewarded as a close does.
  failed(AdTypes::Rewarded, "rewarded display failed", &ApplovingAds::OnRewardedDisplayFailed);
  hiden(AdTypes::Interstitial, "reload inter after close", &ApplovingAds::ReloadInterstitial);
  hiden(AdTypes::Rewarded, "reload rewarded after close", &ApplovingAds::ReloadRewarded);
}

void ApplovingAds::ReloadInterstitial() {
  Services::AdMediation().LoadInterstitial(_interstitialKey);
}

void ApplovingAds::ReloadRewarded() {
  Services::AdMediation().LoadRewardedAd(_rewardedKey);
}

void ApplovingAds::OnRewardedDisplayFailed() {
  // Only the open request was passed to the service, so the failure is its.
  if (_rewardSubscription) EndOpenRequest();
  ReloadRewarded();
}

// Clears all request state before the game's callback runs, so that callback may call ShowRewarded
// and find no request open. The id and the close callback are moved to locals first, because such
// a nested call would overwrite the members. An unused reward callback is dropped here, which is
// why a late reward has nothing to run.
void ApplovingAds::EndOpenRequest() {
  if (!_rewardSubscription) return;
  const std::uint64_t subscription = *_rewardSubscription;
  _rewardSubscription.reset();
  _rwRewarded = nullptr;
  const ToolkitCallback closed = TakeOut(_rwClosed);
  EventsObserver::Instance().RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), CloseHandler());
  Services::AdMediation().Unsubscribe(subscription);
  RunGameCallback(closed, "rewarded close");
}

void ApplovingAds::Refuse(const std::string& placementId, const char* cause, const ToolkitCallback& rwClosed) {
  CorvoGamesLoger::DebugLog("Rewarded with placement id = " + placementId + " not shown: " + cause);
  RunGameCallback(rwClosed, "rewarded close");
}

// Readiness needs both an initialised service and a loaded advert for this ad unit.
bool ApplovingAds::IsRewardedVideoReady() const {
  const IAdMediationService& service = Services::AdMediation();
  return service.IsInitialized() && service.IsRewardedAdReady(_rewardedKey);
}

bool ApplovingAds::IsInterstitialReady() const {
  const IAdMediationService& service = Services::AdMediation();
  return service.IsInitialized() && service.IsInterstitialReady(_interstitialKey);
}

bool ApplovingAds::IsBannerReady() const {
  return Services::AdMediation().IsInitialized();
}

bool ApplovingAds::IsAdAvaliable(AdTypes type) {
  switch (type) {
    case AdTypes::Rewarded:
      return IsRewardedVideoReady();
    case AdTypes::Interstitial:
      return IsInterstitialReady();
    case AdTypes::Banner:
      return false;
  }
  // Reached only by a value that matches none of the cases.
  return false;
}

// An interstitial that is not ready is logged and dropped; the caller gets no callback or result
// to tell it so.
void ApplovingAds::ShowInterstitial(const std::string& placementID) {
  const bool ready = IsInterstitialReady();
  CorvoGamesLoger::DebugLog(std::string("ShownInter ") + (ready ? "True" : "False"));
  if (ready) Services::AdMediation().ShowInterstitial(_interstitialKey, placementID);
}

HubAction ApplovingAds::CloseHandler() {
  return HubAction::Make(this, "rewarded close", [this](const std::string& label, const EventValue& value) {
    OnAdClose(label, value);
  });
}

void ApplovingAds::ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                                ToolkitCallback rwClosed) {
  // The open request is checked first, so a second call is refused even if another advert is
  // loaded. Either refusal drops rwCompleted without running it and runs rwClosed before
  // ShowRewarded returns.
  if (_rewardSubscription) return Refuse(placementId, "another rewarded advert is on screen", rwClosed);
  if (!IsRewardedVideoReady()) return Refuse(placementId, "no rewarded advert is ready", rwClosed);
  IAdMediationService& service = Services::AdMediation();
  // Open before the show: a service that answers at once finds the request.
  _rwRewarded = std::move(rwCompleted);
  _rwClosed = std::move(rwClosed);
  _rewardSubscription =
      service.SubscribeRewardReceived([this](const std::string& adUnitId, const AdReward& reward,
                                             const AdInfo& info) { OnAdReward(adUnitId, reward, info); });
  EventsObserver::Instance().RegisterAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), CloseHandler());
  service.ShowRewardedAd(_rewardedKey, placementId);
}

void ApplovingAds::OnAdReward(const std::string&, const AdReward&, const AdInfo&) {
  // Only the reward callback is taken; the request stays open until the close or a display failure
  // ends it. A second reward for the same advert finds the callback already empty.
  RunGameCallback(TakeOut(_rwRewarded), "rewarded reward");
}

void ApplovingAds::OnAdClose(const std::string&, const EventValue&) {
  // The arguments are not needed, since only one request can be open. This runs while the hub is
  // firing the hidden event, and EndOpenRequest removes the very handler being run.
  EndOpenRequest();
}

}  // namespace redline::toolkit
