#pragma once
// The game's entry point for level reports and design events; forwards each
// call to the implementations chosen at start-up.
#include <memory>
#include <string>

#include "toolkit/interfaces/analytics.h"
#include "toolkit/interfaces/design_event.h"

namespace redline::toolkit {

class AnalytycsManager {
 public:
  AnalytycsManager(std::shared_ptr<IAnalytics> analyticsImplementation,
                   std::shared_ptr<IDesignEvent> designEventsImplementation);

  void SendLevelStart(int levelNumber, int cycleNumber, int levelIndex, const std::string& levelType);
  void SendLevelCompleted();
  void SendLevelFailed();
  void SendDesignEvent(const std::string& eventName, const DesignEventValues& values);

  IAnalytics& analyticsImplementation() const { return *_analyticsImplementation; }
  IDesignEvent& designEventsImplementation() const { return *_designEventsImplementation; }

 private:
  std::shared_ptr<IAnalytics> _analyticsImplementation;
  std::shared_ptr<IDesignEvent> _designEventsImplementation;
};

}  // namespace redline::toolkit
