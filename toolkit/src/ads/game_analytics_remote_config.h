#pragma once
// Remote configuration served by the game analytics service. Its update
// subscription with the service is removed again when it goes.
#include <string>

#include "toolkit/ads/remote_configs_handler.h"
#include "toolkit/services/game_analytics_service.h"

namespace redline::toolkit {

class GameAnalyticsRemoteConfig : public RemoteConfigsHandler {
 public:
  GameAnalyticsRemoteConfig();
  ~GameAnalyticsRemoteConfig() override;
  GameAnalyticsRemoteConfig(const GameAnalyticsRemoteConfig&) = delete;
  GameAnalyticsRemoteConfig& operator=(const GameAnalyticsRemoteConfig&) = delete;

  // The service's value for `key`, or `defaultValue` when it has none.
  std::string GetValue(const std::string& key, const std::string& defaultValue) override;
  void LogValues(const std::string& key, const std::string& defaultValue) override;

 private:
  void UpdateConfig();
  static void LogABTesting();

  IGameAnalyticsService::RemoteConfigSubscription _subscription = 0;
};

}  // namespace redline::toolkit
