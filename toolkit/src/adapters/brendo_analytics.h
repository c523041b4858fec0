#pragma once
// Another publisher's analytics adapter: fires the hub's game-loop events
// and nothing else; design events are dropped.
#include <string>

#include "hub/hub_action.h"
#include "toolkit/interfaces/analytics.h"
#include "toolkit/interfaces/design_event.h"

namespace redline::toolkit {

class BrendoAnalytics : public IAnalytics, public IDesignEvent {
 public:
  // Adds the hub events Start, Win and Fail.
  BrendoAnalytics();

  void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                           const std::string& levelType) override;
  void SendLevelCompletedEvent() override;
  void SendLevelFailedEvent() override;
  void SendDesignEvent(const std::string&, const DesignEventValues&) override {}

 private:
  int _levelNumber = 0;
  HubAction OnLevelStart;
  HubAction OnLevelCompleted;
  HubAction OnLevelFailed;
};

}  // namespace redline::toolkit
