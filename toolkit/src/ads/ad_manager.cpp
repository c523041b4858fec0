/*
 * Decides whether a requested advert is shown and hands it to the ad implementation. Interstitial
 * requests come from callers or, when the setting is on, from the hub's Win and Fail events; they
 * must get past the subscription prompt and then the pacing limiter. Rewarded requests ask the
 * limiter alone. The ad systems and the limiter are shared with whoever else holds them.
 */
#include "toolkit/ads/ad_manager.h"

#include <utility>

#include "ads/ads_limiter.h"
#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "hub/hub_action.h"
#include "toolkit/interfaces/ad_availability.h"
#include "toolkit/interfaces/run_game_callback.h"
#include "toolkit/prompts/subscriptions_manager.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

// Registration and removal both take the name from here, so they cannot drift apart.
std::string WinName() {
  return AdEventsNameCreator::GetName(GameLoopEnum::Win);
}
std::string FailName() {
  return AdEventsNameCreator::GetName(GameLoopEnum::Fail);
}

}  // namespace

AdManager::AdManager(std::shared_ptr<IInterstial> interstitialSystem,
                     std::shared_ptr<IRewardedAd> rewardedSystem, std::shared_ptr<AdsLimiter> adsLimiter)
    : AdManager(std::move(interstitialSystem), std::move(rewardedSystem), std::move(adsLimiter),
                SDKSettings::Instance().adsSettings()) {}

AdManager::AdManager(std::shared_ptr<IInterstial> interstitialSystem,
                     std::shared_ptr<IRewardedAd> rewardedSystem, std::shared_ptr<AdsLimiter> adsLimiter,
                     const AdsSettings& settings)
    : _interstitialSystem(std::move(interstitialSystem)),
      _rewardedSystem(std::move(rewardedSystem)),
      _adsLimiter(std::move(adsLimiter)),
      _useAutoInter(settings.automaticInterOnComleteLevel) {
  // The setting is kept in a member, so the destructor undoes exactly what was registered here,
  // even if the settings change meanwhile.
  if (!_useAutoInter) return;
  // Registered before the rate-us and subscription managers, so the
  // automatic interstitial is asked for first on every finished level.
  EventsObserver& hub = EventsObserver::Instance();
  hub.RegisterAction(WinName(), HubAction::Bind(this, &AdManager::OnLevelWon));
  hub.RegisterAction(FailName(), HubAction::Bind(this, &AdManager::OnLevelFailed));
}

AdManager::~AdManager() {
  // The hub's actions are bound to this object and must go before it does. The HasEvent checks
  // skip events the hub no longer knows, for example after a reset.
  if (!_useAutoInter) return;
  EventsObserver& hub = EventsObserver::Instance();
  if (hub.HasEvent(WinName())) hub.RemoveAction(WinName(), HubAction::Bind(this, &AdManager::OnLevelWon));
  if (hub.HasEvent(FailName()))
    hub.RemoveAction(FailName(), HubAction::Bind(this, &AdManager::OnLevelFailed));
}

void AdManager::ShowInterstitialAd(const std::string& placementId) {
  // Counts requests and not adverts: it goes up even if the request is refused below.
  _playedLvl += 1;
  // A due subscription prompt takes the place of the interstitial. Returning here also leaves the
  // limiter unasked, and its check can write the played time to the store.
  if (SubscriptionsManager::CanShowSubscription(_playedLvl)) return;
  if (!_adsLimiter->CanShowInter()) return;
  CorvoGamesLoger::DebugLog("Show Interstitial with placement id = " + placementId);
  _interstitialSystem->ShowInterstitial(placementId);
}

void AdManager::ShowRewardedAd(const std::string& placementId, ToolkitCallback rwCompleted,
                               ToolkitCallback rwClosed) {
  if (!_adsLimiter->CanShowRW()) {
    // A refused request still ends, so whoever waits on it can let go.
    CorvoGamesLoger::DebugLog("Rewarded with placement id = " + placementId + " refused by the pacing rules");
    // Only the close callback runs on a refusal; rwCompleted is dropped, so no reward is given.
    RunGameCallback(rwClosed, "rewarded close");
    return;
  }
  CorvoGamesLoger::DebugLog("Show Rewarded with placement id = " + placementId);
  _rewardedSystem->ShowRewarded(placementId, std::move(rwCompleted), std::move(rwClosed));
}

bool AdManager::CanShowRewardedAd() const {
  if (!_adsLimiter->CanShowRW()) return false;
  auto* availability = dynamic_cast<IAdAvaliability*>(_rewardedSystem.get());
  // An implementation without IAdAvaliability, such as DummyAdsImplementation, counts as having an
  // advert ready. BrendoAds has the interface and answers false, so a reward button that relies on
  // this stays off.
  return availability == nullptr || availability->IsAdAvaliable(AdTypes::Rewarded);
}

// The event's label and level are ignored; the request counter in ShowInterstitialAd is used
// instead.
void AdManager::OnLevelWon(const std::string&, const EventValue&) {
  ShowInterstitialAd("OnWinScreen");
}

void AdManager::OnLevelFailed(const std::string&, const EventValue&) {
  ShowInterstitialAd("OnLoseScreen");
}

}  // namespace redline::toolkit
