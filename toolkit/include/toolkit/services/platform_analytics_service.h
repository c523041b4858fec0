#pragma once
// The app platform's analytics service, told by role: a dependency check,
// the default application handle and events with named parameters. The
// build ships a local stand-in (toolkit/services/local/).
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace redline::toolkit {

enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther };

const char* NameOf(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The service's default application; valid once the dependency check passed.
struct PlatformApp {
  std::string name;
};

class IPlatformAnalyticsService {
 public:
  virtual ~IPlatformAnalyticsService() = default;
  // Runs off the main thread; `done` is posted to the main thread and runs
  // there at the start of a later frame.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual PlatformApp DefaultInstance() = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace redline::toolkit
