/*
 * Answers each banner call with one log line and reaches no ad service.
 */
#include "adapters/brendo_init.h"

#include "hub/corvo_games_loger.h"

namespace redline::toolkit {

void BrendoInit::ShowBanner() {
  CorvoGamesLoger::DebugLog("[Brendo] show Banner");
}

void BrendoInit::HideBanner() {
  CorvoGamesLoger::DebugLog("[Brendo] Hide Banner");
}

}  // namespace redline::toolkit
