#include "adapters/game_analytics_init.h"

#include <algorithm>
#include <string>
#include <vector>

#include "adapters/sdk_key_names.h"
#include "hub/corvo_games_loger.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {

void GameAnalyticsInit::Initilize() {
  const std::string gameKey = SDKSettings::Instance().GetKey(SdkKeyNames::kGameAnalyticsGameKey);
  const std::string secretKey = SDKSettings::Instance().GetKey(SdkKeyNames::kGameAnalyticsSecretKey);
  if (gameKey.empty() || secretKey.empty()) {
    CorvoGamesLoger::DebugError(
        "[SDK] Can't connect to GameAnalytics. Key is empty. Check the initial data.");
    return;
  }

  IGameAnalyticsService& service = Services::GameAnalytics();
  service.SetManualSessionHandling(false);
  service.SetUseBuildNumber(true);
  std::vector<AnalyticsPlatform> platforms = service.Platforms();
  auto android = std::find(platforms.begin(), platforms.end(), AnalyticsPlatform::Android);
  if (android == platforms.end()) {
    service.AddPlatform(AnalyticsPlatform::Android);
    platforms = service.Platforms();
    android = std::find(platforms.begin(), platforms.end(), AnalyticsPlatform::Android);
  }
  if (android != platforms.end())
    service.SetKeys(static_cast<std::size_t>(android - platforms.begin()), gameKey, secretKey);

  // Tracking authorisation exists only on iOS, where each of its four
  // answers would start the service too. The service client offers no such
  // request, so iOS builds go straight on to the start below.
  if (service.RunningPlatform() == AnalyticsPlatform::IOS)
    CorvoGamesLoger::DebugLog(
        "[SDK] Tracking authorisation is not available; starting GameAnalytics without it");

  service.Initialize();
  CorvoGamesLoger::DebugLog("[SDK] GameAnalytics initialized");
  service.SubscribeMaxImpressions();
}

}  // namespace redline::toolkit
