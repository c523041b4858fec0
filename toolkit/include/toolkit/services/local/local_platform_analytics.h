#pragma once
// The local stand-in of the app platform's analytics service. The
// dependency check runs on a worker thread and posts its continuation to the
// main-thread queue, so `done` runs on the main thread at the start of a
// later frame; events with their parameters go to the event log
// ("platform_analytics NAME name=value ...", parameters in their order).
#include <functional>
#include <memory>
#include <thread>

#include "toolkit/services/platform_analytics_service.h"

namespace redline::toolkit::local {

class EventLog;

class LocalPlatformAnalytics final : public IPlatformAnalyticsService {
 public:
  // `checkResult` is what every dependency check finds (tests choose others).
  explicit LocalPlatformAnalytics(EventLog& events,
                                  DependencyStatus checkResult = DependencyStatus::Available);
  // Waits for a check still running; its continuation, if still queued,
  // then calls nothing.
  ~LocalPlatformAnalytics() override;
  LocalPlatformAnalytics(const LocalPlatformAnalytics&) = delete;
  LocalPlatformAnalytics& operator=(const LocalPlatformAnalytics&) = delete;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  // "[DEFAULT]" once a check found the dependencies available; before that an
  // empty name, with an error in the log.
  PlatformApp DefaultInstance() override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  // Called once a frame before the frame's main-thread drain. It waits for a
  // check still running (the check is trivial), so its continuation runs in
  // the same frame on every run and script output stays the same.
  void Update() { WaitForCheck(); }

  void SetCheckResult(DependencyStatus status) { checkResult_ = status; }
  // Waits until the worker of the last check has posted its continuation.
  void WaitForCheck();

 private:
  struct Shared {
    bool available = false;
  };

  EventLog& events_;
  DependencyStatus checkResult_;
  std::thread worker_;
  // Shared with the posted continuation, which holds it weakly.
  std::shared_ptr<Shared> shared_;
};

}  // namespace redline::toolkit::local
