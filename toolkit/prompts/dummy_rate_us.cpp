/*
 * Answers a rating request with one log line and opens no dialog.
 */
#include "toolkit/prompts/dummy_rate_us.h"

#include "toolkit/hub/corvo_games_loger.h"

namespace redline::toolkit {

void DummyRateUs::ShowRateUS() {
  CorvoGamesLoger::DebugLog("Tried to show Rate us via dummy");
}

}  // namespace redline::toolkit
