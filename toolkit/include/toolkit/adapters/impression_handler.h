#pragma once
// Forwards the revenue of every paid ad impression to the app platform's
// analytics service as an "ad_impression" event. Started once per process,
// by the loader right after the toolkit.
//
// The dependency check runs off the main thread; its continuation (which
// keeps the application handle and subscribes the revenue handler) is
// posted to the main-thread queue whatever thread the service completes the
// check on, so it never races the other toolkit state.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/services/ad_records.h"
#include "toolkit/services/platform_analytics_service.h"

namespace redline::toolkit {

class ImpressionHandler {
 public:
  static void Init();
  static bool IsInited() { return _isInited; }
  // The default application, once the dependency check passed.
  static const std::optional<PlatformApp>& app() { return _app; }

  static void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& impressionData);

  // Tests only: back to "not started". Subscriptions made on an earlier
  // service are forgotten, not removed.
  static void ResetForTests();

 private:
  static void OnDependenciesChecked(DependencyStatus status);

  static inline bool _isInited = false;
  static inline std::optional<PlatformApp> _app;
};

}  // namespace redline::toolkit
