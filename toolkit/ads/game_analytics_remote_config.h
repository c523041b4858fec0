#pragma once
// Remote configuration served by the game analytics service. The service
// keeps the update subscription for the rest of the process, so this object
// must live as long as the service does (the toolkit keeps it for the whole
// process).
#include <string>

#include "toolkit/ads/remote_configs_handler.h"

namespace redline::toolkit {

class GameAnalyticsRemoteConfig : public RemoteConfigsHandler {
 public:
  GameAnalyticsRemoteConfig();

  // The service's value for `key`, or `defaultValue` when it has none.
  std::string GetValue(const std::string& key, const std::string& defaultValue) override;
  void LogValues(const std::string& key, const std::string& defaultValue) override;

 private:
  void UpdateConfig();
  static void LogABTesting();
};

}  // namespace redline::toolkit
