/*
 * Adds the interstitial and rewarded shown and hidden events to the hub and keeps the returned
 * actions. The names come from AdEventsNameCreator, as they do where AdsLimiter subscribes, so
 * both sides agree.
 */
#include "adapters/brendo_ads.h"

#include "hub/ad_events_name_creator.h"
#include "hub/events_observer.h"

namespace redline::toolkit {

BrendoAds::BrendoAds() {
  EventsObserver& hub = EventsObserver::Instance();
  _OnInterShown = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Shown));
  _OnRWShown = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Shown));
  _OnRWHiden = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden));
  _OnInterHiden = hub.AddEvent(AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden));
}

}  // namespace redline::toolkit
