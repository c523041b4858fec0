/*
 * Passes level progress to one implementation and design events to another, with the arguments
 * unchanged and no state of its own. Both are held by shared pointer, so they live at least as
 * long as the manager. Neither pointer is tested before a call, so the constructor must be given
 * two non-null implementations.
 */
#include "toolkit/adapters/analytycs_manager.h"

#include <utility>

namespace redline::toolkit {

AnalytycsManager::AnalytycsManager(std::shared_ptr<IAnalytics> analyticsImplementation,
                                   std::shared_ptr<IDesignEvent> designEventsImplementation)
    : _analyticsImplementation(std::move(analyticsImplementation)),
      _designEventsImplementation(std::move(designEventsImplementation)) {}

void AnalytycsManager::SendLevelStart(int levelNumber, int cycleNumber, int levelIndex,
                                      const std::string& levelType) {
  _analyticsImplementation->SendLevelStartEvent(levelNumber, cycleNumber, levelIndex, levelType);
}

void AnalytycsManager::SendLevelCompleted() {
  _analyticsImplementation->SendLevelCompletedEvent();
}

void AnalytycsManager::SendLevelFailed() {
  _analyticsImplementation->SendLevelFailedEvent();
}

void AnalytycsManager::SendDesignEvent(const std::string& eventName, const DesignEventValues& values) {
  _designEventsImplementation->SendDesignEvent(eventName, values);
}

}  // namespace redline::toolkit
