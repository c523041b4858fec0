// What the local game analytics service records: events, settings and the
// ad mediation service's impression revenue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/toolkit_log.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/local/main_thread_fixture.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_ad_network.h"
#include "toolkit/services/local/local_game_analytics.h"

namespace redline::toolkit::local::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LocalGameAnalyticsTest : public MainThreadFixture {
 protected:
  // The members are built in this order, and the service takes the directory and the log in its
  // constructor, so both must stay declared before it. Destruction runs the other way, so the
  // service goes first.
  redline::testing::TempDir dir{"redline-ga"};
  EventLog events;
  LocalGameAnalytics analytics{dir.path(), events};
};

// Five events give six lines, because Initialize writes a line of its own that names the platform.
TEST_F(LocalGameAnalyticsTest, EventsAreRecordedWithTheirFieldsInTheirOrder) {
  analytics.Initialize();
  analytics.AddProgressionEvent(ProgressionStatus::Start, "World", "3", "Phase",
                                {{"level_cycle_number", std::int64_t{0}},
                                 {"level_number", std::int64_t{3}},
                                 {"level_position", std::int64_t{2}},
                                 {"level_type", std::string("Regular")}});
  analytics.AddProgressionEvent(ProgressionStatus::Complete, "World", "3", "Phase",
                                {{"level_cycle_number", std::int64_t{0}},
                                 {"level_number", std::int64_t{3}},
                                 {"level_position", std::int64_t{2}},
                                 {"level_time", std::int64_t{75}}});
  // Empty parts of a progression are left out instead of leaving gaps, so "World", "", "" is
  // recorded as "Fail World" with no trailing spaces.
  analytics.AddProgressionEvent(ProgressionStatus::Fail, "World", "", "", {});
  // Field values are written bare: a text with a space gets no quotes, and 0.25 gets no padding
  // zeros.
  analytics.AddDesignEvent("shop_open", {{"source", std::string("main menu")}, {"ratio", 0.25}});
  analytics.AddAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, "AppLovin", "roulette_money");

  EXPECT_THAT(
      events.Lines(),
      ElementsAre("game_analytics initialized platform=Linux",
                  "game_analytics progression Start World 3 Phase level_cycle_number=0 level_number=3 "
                  "level_position=2 level_type=Regular",
                  "game_analytics progression Complete World 3 Phase level_cycle_number=0 level_number=3 "
                  "level_position=2 level_time=75",
                  "game_analytics progression Fail World",
                  "game_analytics design shop_open source=main menu ratio=0.25",
                  "game_analytics ad RewardReceived RewardedVideo sdk=AppLovin placement=roulette_money"));
}

// The service holds early events itself and writes nothing to the log until Initialize. The
// initialized line then comes first, followed by the held events in the order they were sent.
TEST_F(LocalGameAnalyticsTest, EventsSentBeforeInitialiseAreRecordedInOrderWhenItRuns) {
  analytics.AddDesignEvent("early_one", {});
  analytics.AddDesignEvent("early_two", {});
  EXPECT_THAT(events.Lines(), IsEmpty());
  analytics.Initialize();
  analytics.AddDesignEvent("late", {});
  EXPECT_THAT(events.Lines(),
              ElementsAre("game_analytics initialized platform=Linux", "game_analytics design early_one",
                          "game_analytics design early_two", "game_analytics design late"));
}

TEST_F(LocalGameAnalyticsTest, EventsHeldBeforeInitialiseAreCappedDroppingTheOldest) {
  // With limit + 5 events sent, early_0 to early_4 are dropped and early_5 to early_(limit + 4)
  // stay. That is limit events, plus the initialized line.
  const std::size_t limit = LocalGameAnalytics::kHeldEventLimit;
  log::Capture capture;
  for (std::size_t i = 0; i < limit + 5; ++i) analytics.AddDesignEvent("early_" + std::to_string(i), {});
  ASSERT_EQ(capture.CountAt(log::Level::Warning), 1) << "one warning, at the first dropped event";
  EXPECT_TRUE(capture.Contains("game analytics service"));

  analytics.Initialize();
  const std::vector<std::string> lines = events.Lines();
  // The size is asserted, not just expected, because the next lines index the vector and call
  // back(), which need it to be filled.
  ASSERT_EQ(lines.size(), limit + 1);
  EXPECT_EQ(lines[1], "game_analytics design early_5");
  EXPECT_EQ(lines.back(), "game_analytics design early_" + std::to_string(limit + 4));
}

TEST_F(LocalGameAnalyticsTest, SettingsAreRecordedAndKeysOnlyAsPresent) {
  EXPECT_EQ(analytics.RunningPlatform(), AnalyticsPlatform::Linux);
  analytics.SetManualSessionHandling(false);
  analytics.SetUseBuildNumber(true);
  analytics.AddPlatform(AnalyticsPlatform::IOS);
  analytics.AddPlatform(AnalyticsPlatform::Android);
  // The index is a position in the order of the AddPlatform calls, so 1 means Android here and the
  // platforms must be added before their keys. Position 0, IOS, stays without keys.
  analytics.SetKeys(1, "game-key-value", "secret-key-value");
  EXPECT_THAT(analytics.Platforms(), ElementsAre(AnalyticsPlatform::IOS, AnalyticsPlatform::Android));
  EXPECT_FALSE(analytics.HasKeys(0));
  EXPECT_TRUE(analytics.HasKeys(1));
  EXPECT_TRUE(analytics.UsesBuildNumber());
  EXPECT_FALSE(analytics.ManualSessionHandling());

  log::Capture capture;
  // Two platforms were added, so the valid indexes are 0 and 1, and 2 is the first one outside.
  analytics.SetKeys(2, "g", "s");
  EXPECT_TRUE(capture.Contains("platform 2")) << "an index outside the list must be reported";
  analytics.Initialize();
  // Both values set for index 1 contain "key-value", so one search finds a leak of either. It runs
  // after Initialize so that the line written there is covered too.
  for (const std::string& line : events.Lines()) {
    EXPECT_EQ(line.find("key-value"), std::string::npos) << line;
  }
}

TEST_F(LocalGameAnalyticsTest, SubscribedToImpressionsItRecordsTheAdNetworksRevenue) {
  // The network is declared before the service that is given its address, so it is destroyed after
  // it.
  LocalAdNetwork network(LocalAdNetworkConfig{}, events);
  // This service shares the log with the fixture's one, which is not initialized in this test and
  // so adds no lines.
  LocalGameAnalytics withNetwork(dir.path(), events, &network);
  withNetwork.Initialize();
  withNetwork.SubscribeMaxImpressions();
  // A second subscription must change nothing: if it added another handler, the one ad shown below
  // would be recorded twice.
  withNetwork.SubscribeMaxImpressions();
  EXPECT_TRUE(withNetwork.SubscribedToImpressions());

  network.SetReadinessOverride(AdKind::Interstitial, true);
  network.InitializeSdk();
  // The SDK does not start inside InitializeSdk. The clock has to move on and Update has to run
  // before the ad can be shown.
  clock.Advance(std::chrono::seconds(1));
  network.Update();
  network.ShowInterstitial("inter-unit", "OnWinScreen");
  // Work posted to the main thread has to run before the log is read.
  Drain();
  std::vector<std::string> impressions;
  for (const std::string& line : events.Lines()) {
    // The ad network writes its own lines to the same log, so only the impression lines are kept
    // for the comparison.
    if (line.starts_with("game_analytics impression")) impressions.push_back(line);
  }
  EXPECT_THAT(impressions,
              ElementsAre("game_analytics impression unit=inter-unit format=INTER network=LocalNetwork "
                          "placement=OnWinScreen revenue=0.012"))
      << "subscribed twice or not at all";
}

}  // namespace
}  // namespace redline::toolkit::local::testing
