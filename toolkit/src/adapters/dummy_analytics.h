#pragma once
// Level reports that only log and fire the hub's game-loop events; sends
// nothing to any service.
#include <string>

#include "hub/hub_action.h"
#include "toolkit/interfaces/analytics.h"
#include "toolkit/interfaces/design_event.h"

namespace redline::toolkit {

class DummyAnalytics : public IDesignEvent, public IAnalytics {
 public:
  // Adds the hub events Start, Win and Fail.
  DummyAnalytics();

  void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                           const std::string& levelType) override;
  void SendLevelCompletedEvent() override;
  void SendLevelFailedEvent() override;
  void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;

 private:
  void LogLevel(const char* step) const;

  int _levelNumber = 0;
  int _cycleNumber = 0;
  int _levelIndex = 0;
  std::string _levelType = "Regular";
  HubAction OnLevelStart;
  HubAction OnLevelCompleted;
  HubAction OnLevelFailed;
};

}  // namespace redline::toolkit
