/*
 * Takes its two hub triggers once, in the constructor, and fires both within a single
 * ShowSubscription call, so no state is left between calls. FirstSubscription takes the same path,
 * so a first offer behaves like a later one.
 */
#include "toolkit/prompts/dummy_subscription.h"

#include <utility>

#include "toolkit/hub/ad_events_name_creator.h"
#include "toolkit/hub/corvo_games_loger.h"
#include "toolkit/hub/events_observer.h"
#include "toolkit/interfaces/run_game_callback.h"

namespace redline::toolkit {

DummySubscription::DummySubscription() {
  EventsObserver& hub = EventsObserver::Instance();
  _onSubscriptionShow = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::SubscriptionShow));
  _onSubscriptionClosed = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::SubscriptionClosed));
}

void DummySubscription::ShowSubscription(ToolkitCallback windowClosed) {
  _onSubscriptionShow("SubscriptionShow", std::string("1"));
  CorvoGamesLoger::DebugLog("[DummySubscription]Subscription shown");
  // Sits between the two triggers, so the game's callback has finished before listeners hear of
  // the close.
  RunGameCallback(windowClosed, "subscription window closed");
  _onSubscriptionClosed("SubscriptionShow", std::string("1"));
}

void DummySubscription::FirstSubscription(ToolkitCallback onSubscriptionClosed) {
  ShowSubscription(std::move(onSubscriptionClosed));
}

}  // namespace redline::toolkit
