/*
 * Reports levels to the hub and to the game analytics service. A level start stores the level's
 * details and the time; the win and fail reports share SendLevelEnd, which reuses those details
 * and adds the seconds played. A start must therefore come before its end report. Design events
 * bypass this state and go straight to the service.
 */
#include "adapters/game_analytics_events.h"

#include <fmt/format.h>

#include <chrono>

#include "hub/ad_events_name_creator.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {
namespace {

// The first and third parts of each progression event are fixed; only the level number between
// them varies.
constexpr const char* kWorld = "World";
constexpr const char* kPhase = "Phase";

}  // namespace

GameAnalyticsEvents::GameAnalyticsEvents() {
  EventsObserver& hub = EventsObserver::Instance();
  OnLevelStart = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Start));
  OnLevelFailed = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Fail));
  OnLevelCompleted = hub.AddEvent(AdEventsNameCreator::GetName(GameLoopEnum::Win));
}

// The cast drops the fraction, so 59.9 seconds count as 59.
int GameAnalyticsEvents::_timeForLevel() const {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(ToolkitClock::Now() - _startedLvlTime).count());
}

// These fields go with start, win and fail alike; callers append what is particular to their own
// event, the level type or the time.
AnalyticsFields GameAnalyticsEvents::LevelFields() const {
  return {
      {"level_cycle_number", std::int64_t{_cycleNumber}},
      {"level_number", std::int64_t{_levelNumber}},
      {"level_position", std::int64_t{_levelIndex}},
  };
}

void GameAnalyticsEvents::SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                              const std::string& levelType) {
  _levelNumber = levelNumber;
  _cycleNumber = cycleNumber;
  _levelIndex = levelIndex;
  _levelType = levelType;
  // The level travels as text here. AdsLimiter parses it back into a number for its minimum-level
  // gate.
  OnLevelStart("LevelStart", std::to_string(_levelNumber));
  // Taken after the hub's subscribers have run, so the time they need at the start is not counted
  // as level time.
  _startedLvlTime = ToolkitClock::Now();

  AnalyticsFields fields = LevelFields();
  fields.emplace_back("level_type", _levelType);
  Services::GameAnalytics().AddProgressionEvent(ProgressionStatus::Start, kWorld,
                                                std::to_string(_levelNumber), kPhase, fields);
  CorvoGamesLoger::DebugLog(
      fmt::format("[GA] LevelStart event with level = {0} levelcycle = {1} levelIndex = {2} LevelType = {3}",
                  _levelNumber, _cycleNumber, _levelIndex, _levelType));
}

// Win and fail differ only in the hub action, the status and the texts handed to SendLevelEnd.
void GameAnalyticsEvents::SendLevelCompletedEvent() {
  SendLevelEnd(OnLevelCompleted, "LevelComplete", ProgressionStatus::Complete,
               "[GA] LevelComplete event with level = {0} levelTime = {1} levelcycle = {2} levelIndex = {3} "
               "LevelType = {4}");
}

void GameAnalyticsEvents::SendLevelFailedEvent() {
  SendLevelEnd(OnLevelFailed, "LevelFail", ProgressionStatus::Fail,
               "[GA] LevelFail event with level = {0} levelTime = {1} levelcycle = {2} levelIndex = {3} "
               "LevelType = {4}");
}

void GameAnalyticsEvents::SendLevelEnd(const HubAction& trigger, const char* label, ProgressionStatus status,
                                       const char* message) {
  // The hub's subscribers (automatic interstitial, prompts) run before the
  // service hears of the result.
  trigger(label, std::to_string(_levelNumber));

  AnalyticsFields fields = LevelFields();
  fields.emplace_back("level_time", std::int64_t{_timeForLevel()});
  Services::GameAnalytics().AddProgressionEvent(status, kWorld, std::to_string(_levelNumber), kPhase, fields);
  // The format is a parameter, so fmt cannot check it at compile time and needs fmt::runtime. Each
  // message passed in may use only indexes 0 to 4, in the order level, time, cycle, index, type; a
  // higher index would throw.
  CorvoGamesLoger::DebugLog(fmt::format(fmt::runtime(message), _levelNumber, _timeForLevel(), _cycleNumber,
                                        _levelIndex, _levelType));
}

// Copies the pairs into the service's field type; an event without values is still sent, with an
// empty list.
void GameAnalyticsEvents::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
  AnalyticsFields fields;
  for (const auto& [key, value] : values) fields.emplace_back(key, value);
  Services::GameAnalytics().AddDesignEvent(eventName, fields);
}

}  // namespace redline::toolkit
