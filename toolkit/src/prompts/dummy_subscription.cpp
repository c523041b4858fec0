/*
 * Adds the two subscription events to the hub on construction and keeps their triggers for later
 * shows. Each show fires the first trigger, logs, and ends in Close, which runs the game's
 * callback before firing the second. The paths differ in when Close runs: inside the call itself,
 * or from the outcome handler given to the prompts service.
 */
#include "prompts/dummy_subscription.h"

#include <string>
#include <utility>

#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "toolkit/interfaces/run_game_callback.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {
namespace {

// Both hub events carry the label of the show, as the toolkit always sent them.
const std::string kLabel = "SubscriptionShow";
// A string and not an int, so subscribers find the text alternative in the EventValue.
const std::string kValue = "1";

void Close(const ToolkitCallback& windowClosed, const HubAction& onSubscriptionClosed) {
  // RunGameCallback swallows exceptions, so the closed event is still fired when the game's
  // callback throws.
  RunGameCallback(windowClosed, "subscription window closed");
  onSubscriptionClosed(kLabel, kValue);
}

}  // namespace

DummySubscription::DummySubscription() {
  EventsObserver& hub = EventsObserver::Instance();
  // AddEvent gives an empty trigger if the name is already present, so a second instance on the
  // same hub would show without sending events.
  _onSubscriptionShow = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::SubscriptionShow));
  _onSubscriptionClosed = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::SubscriptionClosed));
}

void DummySubscription::ShowSubscription(ToolkitCallback windowClosed) {
  IPlatformPromptsService* prompts = Services::InstalledPlatformPrompts();
  if (!prompts) {
    ShowAndCloseAtOnce(windowClosed);
    return;
  }
  _onSubscriptionShow(kLabel, kValue);
  CorvoGamesLoger::DebugLog("[DummySubscription]Subscription shown");
  // Copies, not this: the sheet may be answered after the toolkit is gone.
  prompts->OfferSubscription([windowClosed = std::move(windowClosed),
                              onClosed = _onSubscriptionClosed](SubscriptionOutcome outcome) {
    // The outcome matters just for this log line; the offer closes in the same way whatever the
    // player answered.
    CorvoGamesLoger::DebugLog(std::string("[DummySubscription]Subscription ") + NameOf(outcome));
    Close(windowClosed, onClosed);
  });
}

void DummySubscription::FirstSubscription(ToolkitCallback onSubscriptionClosed) {
  ShowAndCloseAtOnce(onSubscriptionClosed);
}

void DummySubscription::ShowAndCloseAtOnce(const ToolkitCallback& windowClosed) {
  _onSubscriptionShow(kLabel, kValue);
  CorvoGamesLoger::DebugLog("[DummySubscription]Subscription shown");
  Close(windowClosed, _onSubscriptionClosed);
}

}  // namespace redline::toolkit
