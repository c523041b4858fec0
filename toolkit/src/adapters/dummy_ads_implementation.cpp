/*
 * Plays the part of an ad network without showing anything. The constructor adds the hub events,
 * and each show call then runs through a whole advert before it returns: log line, callbacks if it
 * is rewarded, then shown and hidden events. Callers therefore get their callbacks while still
 * inside their own call.
 */
#include "adapters/dummy_ads_implementation.h"

#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "toolkit/interfaces/run_game_callback.h"

namespace redline::toolkit {

DummyAdsImplementation::DummyAdsImplementation() {
  EventsObserver& hub = EventsObserver::Instance();
  _OnInterShown = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Shown));
  _OnRWShown = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Shown));
  _OnInterHiden = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden));
  _OnRWHiden = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden));
}

void DummyAdsImplementation::ShowInterstitial(const std::string& placementID) {
  CorvoGamesLoger::DebugLog("Show Dummy inter " + placementID);
  // Shown is fired before hidden, the order of a real advert; the hidden event is the one that
  // restarts the cooldown in AdsLimiter.
  _OnInterShown("InterShow " + placementID, 1);
  _OnInterHiden("InterHiden " + placementID, 1);
}

void DummyAdsImplementation::ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                                          ToolkitCallback rwClosed) {
  CorvoGamesLoger::DebugLog("Show Dummy rw " + placementId);
  // Like every rewarded advert, it ends with its close: after the reward, so
  // a caller that drops what is still waiting at the close keeps the grant.
  RunGameCallback(rwCompleted, "rewarded reward");
  RunGameCallback(rwClosed, "rewarded close");
  // The hub hears of the advert only after both callbacks have run, so the cooldown counts from
  // after the game's reward code.
  _OnRWShown("RWShow " + placementId, 1);
  _OnRWHiden("RWHiden " + placementId, 1);
}

void DummyAdsImplementation::ShowBanner() {
  CorvoGamesLoger::DebugLog("Show Dummy banner");
}

void DummyAdsImplementation::HideBanner() {
  CorvoGamesLoger::DebugLog("Hide Dummy banner");
}

}  // namespace redline::toolkit
