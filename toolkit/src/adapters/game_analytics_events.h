#pragma once
// Level reports for the game analytics service. Each report first fires the
// matching game-loop event on the hub (Start, Win, Fail), which drives the
// automatic interstitial, the pacing level gate and the prompts, and then
// sends a progression event ("World", the level number, "Phase") with the
// level fields.
#include <string>

#include "hub/hub_action.h"
#include "toolkit/interfaces/analytics.h"
#include "toolkit/interfaces/design_event.h"
#include "toolkit/services/game_analytics_service.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit {

class GameAnalyticsEvents : public IAnalytics, public IDesignEvent {
 public:
  // Adds the hub events Start, Fail and Win.
  GameAnalyticsEvents();

  void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                           const std::string& levelType) override;
  void SendLevelCompletedEvent() override;
  void SendLevelFailedEvent() override;
  void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;

 private:
  // Whole seconds since the last level start, truncated.
  int _timeForLevel() const;
  // Win or Fail: the hub first, then the service, then the log line.
  void SendLevelEnd(const HubAction& trigger, const char* label, ProgressionStatus status,
                    const char* message);
  AnalyticsFields LevelFields() const;

  int _levelNumber = 0;
  int _levelIndex = 0;
  int _cycleNumber = 0;
  std::string _levelType = "Regular";
  ToolkitClock::TimePoint _startedLvlTime;
  HubAction OnLevelStart;
  HubAction OnLevelFailed;
  HubAction OnLevelCompleted;
};

}  // namespace redline::toolkit
