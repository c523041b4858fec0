/*
 * Logs before looking for a prompts service, so without one the debug message is the sole trace of
 * the call.
 */
#include "prompts/dummy_rate_us.h"

#include "hub/corvo_games_loger.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {

void DummyRateUs::ShowRateUS() {
  CorvoGamesLoger::DebugLog("Tried to show Rate us via dummy");
  if (IPlatformPromptsService* prompts = Services::InstalledPlatformPrompts()) prompts->RequestRating();
}

}  // namespace redline::toolkit
