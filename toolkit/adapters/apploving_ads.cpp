/*
 * Shows interstitial and rewarded adverts by pairing calls to the mediation service with events on
 * the hub. Handlers registered for the object's whole life load the next advert after a close or a
 * failed display. Each rewarded show adds a reward subscription on the service and a close handler
 * on the hub: a reward comes in through the service, a close through the hub, and the close also
 * takes down the newest such pair. Every handler captures this, so the destructor has to remove
 * whatever is still registered.
 */
#include "toolkit/adapters/apploving_ads.h"

#include <stdexcept>
#include <utility>

#include "toolkit/adapters/sdk_key_names.h"
#include "toolkit/hub/ad_events_name_creator.h"
#include "toolkit/hub/corvo_games_loger.h"
#include "toolkit/hub/events_observer.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

// Adding and removing a handler must use the same event name, so every hub name in this class is
// built here.
std::string Name(AdTypes type, AdActionsEnum action) {
  return AdEventsNameCreator::GetName(type, action);
}

// Takes the callback out before calling it, so it runs at most once even if
// it starts another advert.
void RunOnce(ToolkitCallback& callback) {
  if (!callback) return;
  ToolkitCallback run = std::move(callback);
  // Moving from the slot need not leave it empty, so it is cleared explicitly, and before run(): a
  // callback stored by a new show started inside run() is then kept.
  callback = nullptr;
  run();
}

}  // namespace

// Both keys are read before anything is registered. If GetKey throws, the destructor does not run,
// and no handler pointing at this object is left on the hub.
ApplovingAds::ApplovingAds()
    : _interstitialKey(SDKSettings::Instance().GetKey(SdkKeyNames::kMaxInterKey)),
      _rewardedKey(SDKSettings::Instance().GetKey(SdkKeyNames::kMaxRewardedKey)) {
  ForEachReloadHandler(true);
}

ApplovingAds::~ApplovingAds() {
  ForEachReloadHandler(false);
  EventsObserver& hub = EventsObserver::Instance();
  const std::string hiden = Name(AdTypes::Rewarded, AdActionsEnum::Hiden);
  // Each open show registered its own close handler, so two open shows need two removals. HasEvent
  // is asked every time because the event itself may already be gone from the hub.
  for (std::size_t open = _rewardSubscriptions.size(); open > 0 && hub.HasEvent(hiden); --open)
    hub.RemoveAction(hiden, CloseHandler());
  if (_rewardSubscriptions.empty()) return;
  try {
    IAdMediationService& service = Services::AdMediation();
    for (std::uint64_t id : _rewardSubscriptions) service.Unsubscribe(id);
  } catch (const std::logic_error&) {
    // The service is already gone, and its subscriptions with it.
  }
}

// One routine both adds and removes, so the destructor goes through exactly the events and tags
// the constructor used. For removal the action is built again with the same owner and tag.
void ApplovingAds::ForEachReloadHandler(bool add) {
  EventsObserver& hub = EventsObserver::Instance();
  // A failed display carries two values and a close carries one, hence the separate helpers with
  // HubAction2 and HubAction.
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
  // A failed rewarded advert may have callbacks waiting, so it goes through
  // OnRewardedDisplayFailed; an interstitial has none and is simply loaded again.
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
  // An advert that could not be shown never closes: its request is dropped
  // without either callback, so neither a later close nor a late reward
  // reaches it.
  if (!_rewardSubscriptions.empty()) {
    _rwRewarded = nullptr;
    _rwClosed = nullptr;
    EndNewestShow();
  }
  ReloadRewarded();
}

void ApplovingAds::EndNewestShow() {
  EventsObserver::Instance().RemoveAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), CloseHandler());
  if (!_rewardSubscriptions.empty()) {
    // The id is needed for the call, so it leaves the list only afterwards.
    Services::AdMediation().Unsubscribe(_rewardSubscriptions.back());
    _rewardSubscriptions.pop_back();
  }
}

bool ApplovingAds::IsRewardedVideoReady() const {
  const IAdMediationService& service = Services::AdMediation();
  // The service is asked about an advert only once it has started; before that the answer is
  // false.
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
      // This class has no way to show a banner, so none is offered here, even though
      // IsBannerReady() turns true once the service has started.
      return false;
  }
  return false;
}

void ApplovingAds::ShowInterstitial(const std::string& placementID) {
  // Readiness is read once, so the logged answer and the decision to show cannot differ.
  const bool ready = IsInterstitialReady();
  CorvoGamesLoger::DebugLog(std::string("ShownInter ") + (ready ? "True" : "False"));
  if (ready) Services::AdMediation().ShowInterstitial(_interstitialKey, placementID);
}

// Registration and removal both take their action from here, so the owner and tag match each time.
HubAction ApplovingAds::CloseHandler() {
  return HubAction::Make(this, "rewarded close", [this](const std::string& label, const EventValue& value) {
    OnAdClose(label, value);
  });
}

void ApplovingAds::ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                                ToolkitCallback rwClosed) {
  // Not ready: the request is dropped and neither callback ever runs.
  if (!IsRewardedVideoReady()) return;
  IAdMediationService& service = Services::AdMediation();
  service.ShowRewardedAd(_rewardedKey, placementId);
  _rwRewarded = std::move(rwCompleted);
  _rwClosed = std::move(rwClosed);
  // The returned id is what later ends this subscription, in EndNewestShow() or in the destructor.
  _rewardSubscriptions.push_back(
      service.SubscribeRewardReceived([this](const std::string& adUnitId, const AdReward& reward,
                                             const AdInfo& info) { OnAdReward(adUnitId, reward, info); }));
  EventsObserver::Instance().RegisterAction(Name(AdTypes::Rewarded, AdActionsEnum::Hiden), CloseHandler());
}

// The reward's details are ignored. If two subscriptions report the same reward, the first call
// empties the slot and the second does nothing.
void ApplovingAds::OnAdReward(const std::string&, const AdReward&, const AdInfo&) {
  RunOnce(_rwRewarded);
}

void ApplovingAds::OnAdClose(const std::string&, const EventValue&) {
  RunOnce(_rwClosed);
  EndNewestShow();
}

}  // namespace redline::toolkit
