/*
 * Reports level progress and design events to the log, and fires the hub's game-loop events so
 * that their subscribers still run. A level start stores the level's four details, and the later
 * win or fail report reads them back, so the start has to come first.
 */
#include "adapters/dummy_analytics.h"

#include <fmt/format.h>

#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"

namespace redline::toolkit {

DummyAnalytics::DummyAnalytics() {
  EventsObserver& hub = EventsObserver::Instance();
  OnLevelStart = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Start));
  OnLevelCompleted = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Win));
  OnLevelFailed = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Fail));
}

void DummyAnalytics::LogLevel(const char* step) const {
  // The step is passed last but printed first, through index 4. Level 3, cycle 1, index 2 gives
  // "LevelStart with level = 3 cycleNumber = 1 levelIndex = 2 LevelType = Regular".
  CorvoGamesLoger::DebugLog(fmt::format(
      "[DummyDesignEvent] {4} with level = {0} cycleNumber = {1} levelIndex = {2} LevelType = {3}",
      _levelNumber, _cycleNumber, _levelIndex, _levelType, step));
}

void DummyAnalytics::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                         const std::string& levelType) {
  // Stored before LogLevel, which takes everything but the step from these fields.
  _levelNumber = levelNumber;
  _cycleNumber = cycleNumber;
  _levelIndex = levelIndex;
  _levelType = levelType;
  LogLevel("LevelStart");
  OnLevelStart("LevelStart", _levelNumber);
}

void DummyAnalytics::SendLevelCompletedEvent() {
  LogLevel("LevelComplete");
  OnLevelCompleted("LevelWin", _levelNumber);
}

void DummyAnalytics::SendLevelFailedEvent() {
  LogLevel("LevelFail");
  OnLevelFailed("LevelFail", _levelNumber);
}

void DummyAnalytics::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
  std::string message = "[DummyDesignEvent] event name = " + eventName + " + values = ";
  // Pairs are simply appended, so with no values the line ends after "values = ".
  for (const auto& [key, value] : values) message += "key = " + key + " value = " + value + " ";
  CorvoGamesLoger::DebugLog(message);
}

}  // namespace redline::toolkit
