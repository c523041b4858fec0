/*
 * Logs a request for the offer and runs the caller's callback only if _showedFirst is set.
 * FirstSubscription just stores its callback, and both triggers start as do-nothing lambdas.
 */
#include "toolkit/prompts/tolka_subscription.h"

#include <utility>

#include "toolkit/hub/corvo_games_loger.h"

namespace redline::toolkit {

TolkaSubscription::TolkaSubscription() : _onSubscriptionShow([] {}), _onSubscriptionClosed([] {}) {}

void TolkaSubscription::ShowSubscription(ToolkitCallback windowClosed) {
  CorvoGamesLoger::DebugLog("Tried to show subscription");
  if (_showedFirst && windowClosed) windowClosed();
}

void TolkaSubscription::FirstSubscription(ToolkitCallback onSubscriptionClosed) {
  _windowClosed = std::move(onSubscriptionClosed);
}

}  // namespace redline::toolkit
