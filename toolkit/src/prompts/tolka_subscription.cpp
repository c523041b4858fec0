/*
 * A subscription adapter with no window of its own: it logs each request to show one, and stores
 * the callback of the first offer instead of running it.
 */
#include "prompts/tolka_subscription.h"

#include <utility>

#include "hub/corvo_games_loger.h"
#include "toolkit/interfaces/run_game_callback.h"

namespace redline::toolkit {

TolkaSubscription::TolkaSubscription() : _onSubscriptionShow([] {}), _onSubscriptionClosed([] {}) {}

void TolkaSubscription::ShowSubscription(ToolkitCallback windowClosed) {
  CorvoGamesLoger::DebugLog("Tried to show subscription");
  if (_showedFirst) RunGameCallback(windowClosed, "subscription window closed");
}

void TolkaSubscription::FirstSubscription(ToolkitCallback onSubscriptionClosed) {
  _windowClosed = std::move(onSubscriptionClosed);
}

}  // namespace redline::toolkit
