/*
 * Records analytics calls in an event log and answers the dependency check with a result fixed at
 * construction. The answer travels from a worker thread to the main-thread queue, where a closure
 * stores the availability flag, logs the check and calls the caller back. DefaultInstance reads
 * that flag to choose between the default application and an empty one.
 */
#include "toolkit/services/local/local_platform_analytics.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "host/main_thread.h"
#include "host/toolkit_log.h"
#include "toolkit/services/local/event_log.h"

namespace redline::toolkit::local {

LocalPlatformAnalytics::LocalPlatformAnalytics(EventLog& events, DependencyStatus checkResult)
    : events_(events), checkResult_(checkResult), shared_(std::make_shared<Shared>()) {}

LocalPlatformAnalytics::~LocalPlatformAnalytics() {
  WaitForCheck();
}

// A std::thread that is assigned to or destroyed while joinable ends the program, so a new check
// and the destructor both come through here first.
void LocalPlatformAnalytics::WaitForCheck() {
  if (worker_.joinable()) worker_.join();
}

void LocalPlatformAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  WaitForCheck();
  std::weak_ptr<Shared> weak = shared_;
  EventLog* events = &events_;
  // The worker touches nothing but its own copies and the queue.
  worker_ = std::thread([weak, events, result = checkResult_, done = std::move(done)]() mutable {
    PostToMainThread([weak, events, result, done = std::move(done)] {
      auto shared = weak.lock();
      // A closure still queued when this object and its shared state are gone stops here, before
      // it uses the raw log pointer or calls done.
      if (!shared) return;
      shared->available = result == DependencyStatus::Available;
      events->Append(
          EventRecord{"platform_analytics", "dependencies_checked", {}, {}}.Field("status", NameOf(result)));
      if (done) done(result);
    });
  });
}

PlatformApp LocalPlatformAnalytics::DefaultInstance() {
  if (!shared_->available) {
    log::Error(
        "[LocalPlatformAnalytics] the default application is not available: no dependency check has passed");
    return PlatformApp{};
  }
  return PlatformApp{"[DEFAULT]"};
}

void LocalPlatformAnalytics::LogEvent(const std::string& name,
                                      const std::vector<AnalyticsParameter>& parameters) {
  EventRecord record{"platform_analytics", name, {}, {}};
  for (const AnalyticsParameter& parameter : parameters) {
    std::visit(
        [&record, &parameter](const auto& value) {
          // The parameter's value is a variant: text goes on as a string_view, the other types as
          // they are.
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
            record.Field(parameter.name, std::string_view(value));
          } else {
            record.Field(parameter.name, value);
          }
        },
        parameter.value);
  }
  events_.Append(record);
}

}  // namespace redline::toolkit::local
