/*
 * Checks two remote config sources: the base handler, which logs a question and answers with an
 * empty string, and the GameAnalytics one, which answers from the service or with the default.
 * Both run their registered actions on an update; for the GameAnalytics source, the service's own
 * report sets that off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/ads/game_analytics_remote_config.h"
#include "toolkit/ads/remote_configs_handler.h"
#include "toolkit/hub/corvo_games_loger.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;

TEST(RemoteConfigsHandlerTest, BaseSourceLogsAndAnswersEmpty) {
  RemoteConfigsHandler handler;
  CorvoGamesLoger::Capture capture;
  // The default 30 is only logged, not returned. AdsLimiter ignores an empty value, so with this
  // source its settings stand.
  EXPECT_EQ(handler.GetValue("inters_cd", "30"), "");
  EXPECT_EQ(capture.Logs(),
            std::vector<std::string>{
                "DummyRemoteConfig Handler tried to get name = inters_cd with defaul value = 30"});
}

TEST(RemoteConfigsHandlerTest, UpdateCallsEveryActionInOrder) {
  RemoteConfigsHandler handler;
  handler.InvokeConfigUpdate();  // none registered: nothing happens
  std::vector<int> calls;
  handler.RegisterUpdate([&] { calls.push_back(1); });
  handler.RegisterUpdate([&] { calls.push_back(2); });
  handler.InvokeConfigUpdate();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(GameAnalyticsRemoteConfigTest, AnswersTheServiceValueOrTheDefault) {
  ToolkitSandbox sandbox;
  sandbox.gameAnalytics.remoteConfig["inters_cd"] = "45";
  GameAnalyticsRemoteConfig config;
  CorvoGamesLoger::Capture capture;
  EXPECT_EQ(config.GetValue("inters_cd", "30"), "45");
  // "inters_level" is not set on the service, so the default comes back, and the question is
  // logged in the same way.
  EXPECT_EQ(config.GetValue("inters_level", "2"), "2");
  EXPECT_EQ(capture.Logs(),
            (std::vector<std::string>{
                "GA_RemoteConfig Handler tried to get name = inters_cd with defaul value = 30",
                "GA_RemoteConfig Handler tried to get name = inters_level with defaul value = 2"}));
}

TEST(GameAnalyticsRemoteConfigTest, ServiceUpdateReachesTheRegisteredActionsAndLogsTheTest) {
  ToolkitSandbox sandbox;
  sandbox.gameAnalytics.abTestingId = "T1";
  sandbox.gameAnalytics.abTestingVariantId = "V2";
  // Opened before the config is built, so the two equal lines expected below cover both its
  // construction and the update.
  CorvoGamesLoger::Capture capture;
  GameAnalyticsRemoteConfig config;
  int updates = 0;
  config.RegisterUpdate([&] { ++updates; });
  sandbox.gameAnalytics.FireRemoteConfigsUpdated();
  EXPECT_EQ(updates, 1);
  const std::string abLine = " GA ABTesting_Id: T1GA ABTesting_Variant_Id: V2";
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{abLine, abLine}));
}

}  // namespace
}  // namespace redline::toolkit
