/*
 * Counts ended levels through the hub's win and fail events and asks for a rating on every N-th
 * one, unless a subscription offer is due at that count.
 */
#include "toolkit/prompts/rate_us_manager.h"

#include <utility>

#include "hub/events_observer.h"
#include "hub/hub_action.h"
#include "prompts/level_end_events.h"
#include "prompts/offer_period.h"
#include "toolkit/prompts/subscriptions_manager.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
RateUsManager::RateUsManager(std::shared_ptr<IRateUs> implementation)
    : RateUsManager(std::move(implementation), SDKSettings::Instance().rateUsSettings()) {}

RateUsManager::RateUsManager(std::shared_ptr<IRateUs> implementation, const RateUsSettings& settings)
    : _rateUsImplementation(std::move(implementation)),
      _shouldShowEveryN(settings.shouldShowRateUsEveryNLevels) {
  EventsObserver& hub = EventsObserver::Instance();
  for (const std::string& name : LevelEndEventNames()) {
    // The level-end events must already be in the hub, or the registration is reported and
    // dropped.
    hub.RegisterAction(name, HubAction::Bind(this, &RateUsManager::ShowRateUs));
  }
}

RateUsManager::~RateUsManager() {
  EventsObserver& hub = EventsObserver::Instance();
  for (const std::string& name : LevelEndEventNames()) {
    // A fresh Bind equals the registered one because owner and method match. The HasEvent test
    // avoids an error report when the event or the whole hub has gone first.
    if (hub.HasEvent(name)) hub.RemoveAction(name, HubAction::Bind(this, &RateUsManager::ShowRateUs));
  }
}

void RateUsManager::ShowRateUs(const std::string&, const EventValue&) {
  _playedLvls += 1;
  // With N = 3, levels 3, 6 and 9 qualify; if CanShowSubscription(6) is true, level 6 is skipped,
  // not postponed, and the next chance is 9.
  if (IsMultipleOfPeriod(_playedLvls, _shouldShowEveryN) &&
      !SubscriptionsManager::CanShowSubscription(_playedLvls))
    _rateUsImplementation->ShowRateUS();
}

}  // namespace redline::toolkit
