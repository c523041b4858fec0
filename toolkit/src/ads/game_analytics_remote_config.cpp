/*
 * Answers configuration reads from the analytics service and passes the service's update signal on
 * to the actions registered with the base handler. Construction subscribes and logs the A/B test
 * ids; a later update runs the registered actions first and then logs the ids again. The
 * subscribed callback captures a bare this, so the destructor has to unsubscribe while the service
 * still exists.
 */
#include "ads/game_analytics_remote_config.h"

#include "hub/corvo_games_loger.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {

GameAnalyticsRemoteConfig::GameAnalyticsRemoteConfig()
    : _subscription(Services::GameAnalytics().SubscribeRemoteConfigsUpdated([this] { UpdateConfig(); })) {
  LogABTesting();
}

GameAnalyticsRemoteConfig::~GameAnalyticsRemoteConfig() {
  // A service already gone took its subscriptions with it.
  if (IGameAnalyticsService* service = Services::InstalledGameAnalytics())
    service->UnsubscribeRemoteConfigsUpdated(_subscription);
}

std::string GameAnalyticsRemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) {
  // Called only for its log line: the base version reaches the LogValues override through virtual
  // dispatch, and its empty result is dropped.
  RemoteConfigsHandler::GetValue(key, defaultValue);
  return Services::GameAnalytics().RemoteConfigValue(key).value_or(defaultValue);
}

void GameAnalyticsRemoteConfig::LogValues(const std::string& key, const std::string& defaultValue) {
  CorvoGamesLoger::DebugLog("GA_RemoteConfig Handler tried to get name = " + key +
                            " with defaul value = " + defaultValue);
}

void GameAnalyticsRemoteConfig::UpdateConfig() {
  InvokeConfigUpdate();
  LogABTesting();
}

void GameAnalyticsRemoteConfig::LogABTesting() {
  const IGameAnalyticsService& service = Services::GameAnalytics();
  CorvoGamesLoger::DebugLog(" GA ABTesting_Id: " + service.ABTestingId() +
                            "GA ABTesting_Variant_Id: " + service.ABTestingVariantId());
}

}  // namespace redline::toolkit
