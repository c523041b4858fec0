/*
 * Offers the subscription window by counting ended levels. Construction binds one handler to each
 * name from LevelEndEventNames; that handler raises the level count and, when the period test
 * passes, asks the implementation to show its window. The first offer is passed straight through,
 * outside the count.
 */
#include "toolkit/prompts/subscriptions_manager.h"

#include <utility>

#include "hub/events_observer.h"
#include "hub/hub_action.h"
#include "prompts/level_end_events.h"
#include "prompts/offer_period.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
SubscriptionsManager::SubscriptionsManager(std::shared_ptr<ISubscription> implementation)
    : SubscriptionsManager(std::move(implementation), SDKSettings::Instance().subscriptionSettings()) {}

SubscriptionsManager::SubscriptionsManager(std::shared_ptr<ISubscription> implementation,
                                           const SubscriptionSettings& settings)
    : _subscriptionImpl(std::move(implementation)) {
  EventsObserver& hub = EventsObserver::Instance();
  for (const std::string& name : LevelEndEventNames()) {
    hub.RegisterAction(name, HubAction::Bind(this, &SubscriptionsManager::AutoSubscription));
  }
  _SubscriptionEvery = settings.showSubscriptionEvery;
}

// The hub holds a binding to this object, so the binding must go before the object does. The same
// names are walked and the same method is bound again to pick out the action to remove.
SubscriptionsManager::~SubscriptionsManager() {
  EventsObserver& hub = EventsObserver::Instance();
  for (const std::string& name : LevelEndEventNames()) {
    if (hub.HasEvent(name))
      hub.RemoveAction(name, HubAction::Bind(this, &SubscriptionsManager::AutoSubscription));
  }
}

bool SubscriptionsManager::CanShowSubscription(int level) {
  return IsMultipleOfPeriod(level, _SubscriptionEvery);
}

void SubscriptionsManager::FirstSubscription(ToolkitCallback onSubscriptionClosed) {
  _subscriptionImpl->FirstSubscription(std::move(onSubscriptionClosed));
}

void SubscriptionsManager::ShowSubscription() {
  _subscriptionImpl->ShowSubscription([] {});
}

void SubscriptionsManager::AutoSubscription(const std::string&, const EventValue&) {
  _curLevel += 1;
  if (CanShowSubscription(_curLevel)) ShowSubscription();
}

}  // namespace redline::toolkit
