/*
 * Checks the two sources of remote values: the base handler, which has none to give, and the one
 * that asks the game analytics service. Parts register an action with a source, and an update runs
 * the actions so that they can read their keys again. The service-backed source passes the
 * service's own update on to them and logs the A/B test ids both when it is built and at each
 * update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/game_analytics_remote_config.h"
#include "host/toolkit_log.h"
#include "hub/corvo_games_loger.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/ads/remote_configs_handler.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;

// The base source does not hand back the default. It answers with an empty string, which the
// limiter takes as no override.
TEST(RemoteConfigsHandlerTest, BaseSourceLogsAndAnswersEmpty) {
  RemoteConfigsHandler handler;
  CorvoGamesLoger::Capture capture;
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
  // Opened after the source is built, because construction logs a line of its own that would break
  // the exact comparison.
  CorvoGamesLoger::Capture capture;
  EXPECT_EQ(config.GetValue("inters_cd", "30"), "45");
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
  // Opened before the source is built, so it holds one line from construction and one from the
  // update: the same text twice.
  CorvoGamesLoger::Capture capture;
  GameAnalyticsRemoteConfig config;
  int updates = 0;
  config.RegisterUpdate([&] { ++updates; });
  sandbox.gameAnalytics.FireRemoteConfigsUpdated();
  EXPECT_EQ(updates, 1);
  const std::string abLine = " GA ABTesting_Id: T1GA ABTesting_Variant_Id: V2";
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{abLine, abLine}));
}

// With the debug log on, the A/B test id the remote configuration sends goes
// into a log line: a line break or an escape sequence in it stays inside
// that line, escaped, whichever host receives it.
TEST(GameAnalyticsRemoteConfigTest, TestIdFromTheServiceCannotForgeALogLine) {
  ToolkitSandbox sandbox;
  // The hex escape ends at the bracket, which is no hex digit, so the text holds the escape
  // character followed by [2J.
  sandbox.gameAnalytics.abTestingId = "T1\n[error] forged\x1b[2J";
  sandbox.gameAnalytics.abTestingVariantId = "V\r2";
  // Only while enabled do these messages reach the host log. The switch outlives the test, so it
  // is turned off again below.
  CorvoGamesLoger::SetEnabled(true);
  log::Capture capture;
  { GameAnalyticsRemoteConfig config; }
  CorvoGamesLoger::SetEnabled(false);
  ASSERT_EQ(capture.Lines().size(), 1u);
  // The doubled backslashes expect visible escapes in the line. Printable text such as [error] is
  // left as it is; just the control characters are rewritten.
  EXPECT_EQ(capture.Lines()[0],
            std::make_pair(log::Level::Info,
                           std::string("[CorvoGames]  GA ABTesting_Id: T1\\n[error] forged\\x1b[2J"
                                       "GA ABTesting_Variant_Id: V\\r2")));
}

}  // namespace
}  // namespace redline::toolkit
