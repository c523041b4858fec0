/*
 * Turns level reports into the hub's Start, Win and Fail events. Only the start report brings a
 * level number; it is stored and sent again with the win or fail, so a start must come first.
 * Until then the number is 0.
 */
#include "adapters/brendo_analytics.h"

#include "hub/ad_events_name_creator.h"
#include "hub/events_observer.h"

namespace redline::toolkit {

BrendoAnalytics::BrendoAnalytics() {
  EventsObserver& hub = EventsObserver::Instance();
  OnLevelStart = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Start));
  OnLevelCompleted = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Win));
  OnLevelFailed = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Fail));
}

void BrendoAnalytics::SendLevelStartEvent(int levelNumber, int, int, const std::string&) {
  _levelNumber = levelNumber;
  OnLevelStart("LevelStart", _levelNumber);
}

void BrendoAnalytics::SendLevelCompletedEvent() {
  OnLevelCompleted("LevelWin", _levelNumber);
}

void BrendoAnalytics::SendLevelFailedEvent() {
  OnLevelFailed("LevelFail", _levelNumber);
}

}  // namespace redline::toolkit
