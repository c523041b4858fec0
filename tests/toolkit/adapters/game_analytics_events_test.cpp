/*
 * Drives GameAnalyticsEvents through AnalytycsManager and reads back what the fake GameAnalytics
 * service recorded. The fixture also listens to the Start, Win and Fail hub events and notes how
 * many progressions had been sent when each fired, so the order of hub event and send can be
 * asserted. Level time comes from the sandbox clock, which the tests advance by hand between a
 * start and its end. The last test runs DummyAnalytics alone, which logs and fires hub events but
 * sends no progressions.
 */
#include "adapters/game_analytics_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "adapters/dummy_analytics.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/adapters/analytycs_manager.h"

namespace redline::toolkit {
namespace {

using namespace std::chrono_literals;
using testing::ToolkitSandbox;

// A bare braced list can't be deduced as an argument of EXPECT_EQ, so this gives it a type to
// compare with.
AnalyticsFields Fields(std::initializer_list<std::pair<std::string, AnalyticsFieldValue>> fields) {
  return fields;
}

class GameAnalyticsEventsTest : public ::testing::Test {
 protected:
  // The same object serves as both manager arguments, so level events and design events end up in
  // the one fake service.
  GameAnalyticsEventsTest() : events_(std::make_shared<GameAnalyticsEvents>()), manager_(events_, events_) {
    // The lambda copies only the pointer in name, which stays valid after the loop because it
    // points at a string literal.
    for (const char* name : {"Start", "Win", "Fail"})
      EventsObserver::Instance().RegisterAction(
          name, HubAction::Make(&hub_, name, [this, name](const std::string& label, const EventValue& value) {
            // What the service had been told when the hub event fired.
            hub_.push_back(std::string(name) + " " + label + " " + EventValueText(value) + " after " +
                           std::to_string(sandbox_.gameAnalytics.progressions.size()));
          }));
  }
  // A reference to the live list, so its size grows with each event sent during a test.
  const std::vector<testing::ProgressionRecord>& sent() { return sandbox_.gameAnalytics.progressions; }

  ToolkitSandbox sandbox_;
  // Must stay above manager_: members are initialised in declaration order, and manager_ is built
  // from this pointer.
  std::shared_ptr<GameAnalyticsEvents> events_;
  AnalytycsManager manager_;
  std::vector<std::string> hub_;
};

TEST_F(GameAnalyticsEventsTest, LevelStartFiresStartThenSendsTheStartFields) {
  CorvoGamesLoger::Capture capture;
  manager_.SendLevelStart(3, 1, 2, "Regular");
  // "after 0" proves that the hub event fired before the progression was recorded.
  EXPECT_EQ(hub_, std::vector<std::string>{"Start LevelStart 3 after 0"});
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].status, ProgressionStatus::Start);
  EXPECT_EQ(sent()[0].progression1, "World");
  EXPECT_EQ(sent()[0].progression2, "3");
  EXPECT_EQ(sent()[0].progression3, "Phase");
  // The level is sent twice: as the text "3" in progression2 and as an integer in level_number.
  EXPECT_EQ(sent()[0].fields, Fields({{"level_cycle_number", std::int64_t{1}},
                                      {"level_number", std::int64_t{3}},
                                      {"level_position", std::int64_t{2}},
                                      {"level_type", std::string("Regular")}}));
  EXPECT_EQ(capture.Logs(),
            std::vector<std::string>{
                "[GA] LevelStart event with level = 3 levelcycle = 1 levelIndex = 2 LevelType = Regular"});
}

TEST_F(GameAnalyticsEventsTest, CompletionReportsTruncatedLevelTimeAfterTheHubSubscribersRan) {
  manager_.SendLevelStart(4, 2, 0, "Regular");
  // 75.6 seconds pass, and 75 is expected below; rounding to nearest would give 76.
  sandbox_.clock.Advance(75600ms);
  CorvoGamesLoger::Capture capture;
  // Takes no arguments: level 4, cycle 2 and position 0 are remembered from SendLevelStart, which
  // therefore has to come first.
  manager_.SendLevelCompleted();
  EXPECT_EQ(hub_.back(), "Win LevelComplete 4 after 1") << "Win subscribers run before the event is sent";
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[1].status, ProgressionStatus::Complete);
  EXPECT_EQ(sent()[1].progression2, "4");
  // Unlike the start event, the fields carry level_time and no level_type; the type appears only
  // in the log line.
  EXPECT_EQ(sent()[1].fields, Fields({{"level_cycle_number", std::int64_t{2}},
                                      {"level_number", std::int64_t{4}},
                                      {"level_position", std::int64_t{0}},
                                      {"level_time", std::int64_t{75}}}));
  EXPECT_EQ(capture.Logs(), std::vector<std::string>{"[GA] LevelComplete event with level = 4 levelTime = 75 "
                                                     "levelcycle = 2 levelIndex = 0 LevelType = Regular"});
}

TEST_F(GameAnalyticsEventsTest, FailureReportsLikeCompletion) {
  manager_.SendLevelStart(5, 0, 1, "Regular");
  // One millisecond short of ten seconds still counts as 9.
  sandbox_.clock.Advance(9999ms);
  CorvoGamesLoger::Capture capture;
  manager_.SendLevelFailed();
  EXPECT_EQ(hub_.back(), "Fail LevelFail 5 after 1");
  EXPECT_EQ(sent()[1].status, ProgressionStatus::Fail);
  // level_time is expected as the last field, so appending another field after it breaks this
  // check.
  EXPECT_EQ(sent()[1].fields.back(),
            (std::pair<std::string, AnalyticsFieldValue>{"level_time", std::int64_t{9}}));
  EXPECT_EQ(capture.Logs(), std::vector<std::string>{"[GA] LevelFail event with level = 5 levelTime = 9 "
                                                     "levelcycle = 0 levelIndex = 1 LevelType = Regular"});
}

TEST_F(GameAnalyticsEventsTest, DesignEventCarriesEveryPairAsAField) {
  manager_.SendDesignEvent("bike_unlocked", {{"bike", "2"}, {"source", "race"}});
  ASSERT_EQ(sandbox_.gameAnalytics.designs.size(), 1u);
  EXPECT_EQ(sandbox_.gameAnalytics.designs[0].eventName, "bike_unlocked");
  // Values stay text: "2" is not turned into an integer.
  EXPECT_EQ(sandbox_.gameAnalytics.designs[0].fields,
            Fields({{"bike", std::string("2")}, {"source", std::string("race")}}));
}

TEST(DummyAnalyticsTest, LogsAndFiresTheGameLoopEvents) {
  ToolkitSandbox sandbox;
  DummyAnalytics analytics;
  std::vector<std::string> fired;
  for (const char* name : {"Start", "Win", "Fail"})
    EventsObserver::Instance().RegisterAction(
        name,
        HubAction::Make(&fired, name, [&fired, name](const std::string& label, const EventValue& value) {
          fired.push_back(std::string(name) + " " + label + " " + EventValueText(value));
        }));
  CorvoGamesLoger::Capture capture;
  analytics.SendLevelStartEvent(7, 1, 3, "Regular");
  // Level 7 and the other values in the log are kept from the start call, and the failure after it
  // reports them again.
  analytics.SendLevelCompletedEvent();
  analytics.SendLevelFailedEvent();
  analytics.SendDesignEvent("e", {{"a", "1"}, {"b", "2"}});
  // The label for a win is LevelWin here, while GameAnalyticsEvents uses LevelComplete.
  EXPECT_EQ(fired, (std::vector<std::string>{"Start LevelStart 7", "Win LevelWin 7", "Fail LevelFail 7"}));
  EXPECT_EQ(
      capture.Logs(),
      (std::vector<std::string>{
          "[DummyDesignEvent] LevelStart with level = 7 cycleNumber = 1 levelIndex = 3 LevelType = Regular",
          "[DummyDesignEvent] LevelComplete with level = 7 cycleNumber = 1 levelIndex = 3 LevelType = "
          "Regular",
          "[DummyDesignEvent] LevelFail with level = 7 cycleNumber = 1 levelIndex = 3 LevelType = Regular",
          "[DummyDesignEvent] event name = e + values = key = a value = 1 key = b value = 2 "}));
  // The sandbox's service is installed and could have recorded a progression, so an empty list
  // shows that the dummy sent none.
  EXPECT_TRUE(sandbox.gameAnalytics.progressions.empty());
}

}  // namespace
}  // namespace redline::toolkit
