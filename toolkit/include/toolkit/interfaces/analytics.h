#pragma once
// Level-loop reports: a level started, was completed or was failed.
#include <string>

namespace redline::toolkit {

class IAnalytics {
 public:
  virtual ~IAnalytics();
  virtual void SendLevelCompletedEvent() = 0;
  virtual void SendLevelStartEvent(int levelNumber, int cycleNumber, int levelIndex,
                                   const std::string& levelType) = 0;
  virtual void SendLevelFailedEvent() = 0;
};

}  // namespace redline::toolkit
