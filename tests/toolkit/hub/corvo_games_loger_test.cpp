/*
 * Checks the static logger from both ends: what a scoped Capture collects, and what reaches the
 * engine log. The enabled flag is static state shared by the whole process, so the fixture saves
 * it before each test and puts it back after, and the two tests that depend on the flag set it
 * themselves. A Capture collects from its construction to its destruction, so each test opens one
 * before it logs.
 */
#include "hub/corvo_games_loger.h"

#include <gtest/gtest.h>

#include "host/toolkit_log.h"

namespace redline::toolkit {
namespace {

using Line = CorvoGamesLoger::Line;
using Kind = CorvoGamesLoger::Kind;

class CorvoGamesLogerTest : public ::testing::Test {
 protected:
  void SetUp() override { wasEnabled_ = CorvoGamesLoger::IsEnabled(); }
  // Without this, a test that switches logging off would silence tests that run later in the same
  // process.
  void TearDown() override { CorvoGamesLoger::SetEnabled(wasEnabled_); }

 private:
  bool wasEnabled_ = false;
};

TEST_F(CorvoGamesLogerTest, CaptureKeepsMessagesInOrderWithTheirKind) {
  CorvoGamesLoger::Capture capture;
  CorvoGamesLoger::DebugLog("Show Rewarded with placement id = rv");
  CorvoGamesLoger::DebugError("No such key name as = X");
  CorvoGamesLoger::DebugLog("second");
  EXPECT_EQ(capture.Lines(), (std::vector<Line>{{Kind::Log, "Show Rewarded with placement id = rv"},
                                                {Kind::Error, "No such key name as = X"},
                                                {Kind::Log, "second"}}));
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{"Show Rewarded with placement id = rv", "second"}));
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"No such key name as = X"});
  EXPECT_EQ(capture.Messages().size(), 3u);
  EXPECT_TRUE(capture.Contains("placement id"));
  EXPECT_FALSE(capture.Contains("absent"));
  capture.Clear();
  EXPECT_TRUE(capture.Empty());
}

TEST_F(CorvoGamesLogerTest, DisabledMessagesNeverReachTheEngineLog) {
  CorvoGamesLoger::SetEnabled(false);
  log::Capture engine;
  CorvoGamesLoger::Capture capture;
  CorvoGamesLoger::DebugLog("quiet");
  CorvoGamesLoger::DebugError("quiet error");
  EXPECT_TRUE(engine.Lines().empty());
  // The flag gates only the engine log: both messages still reach the capture.
  EXPECT_EQ(capture.Messages().size(), 2u);
}

TEST_F(CorvoGamesLogerTest, EnabledMessagesGoToTheEngineLogTagged) {
  CorvoGamesLoger::SetEnabled(true);
  log::Capture engine;
  CorvoGamesLoger::DebugLog("hello");
  CorvoGamesLoger::DebugError("oops");
  // Stops the test here on a wrong count, since indexing a shorter list below would read past its
  // end.
  ASSERT_EQ(engine.Lines().size(), 2u);
  EXPECT_EQ(engine.Lines()[0], std::make_pair(log::Level::Info, std::string("[CorvoGames] hello")));
  EXPECT_EQ(engine.Lines()[1], std::make_pair(log::Level::Error, std::string("[CorvoGames] oops")));
}

TEST_F(CorvoGamesLogerTest, OnlyTheInnermostCaptureCollects) {
  CorvoGamesLoger::Capture outer;
  {
    CorvoGamesLoger::Capture inner;
    CorvoGamesLoger::DebugLog("inner");
    // Leaving this scope hands collecting back to outer, which never sees "inner".
    EXPECT_EQ(inner.Messages(), std::vector<std::string>{"inner"});
  }
  CorvoGamesLoger::DebugLog("outer");
  EXPECT_EQ(outer.Messages(), std::vector<std::string>{"outer"});
}

}  // namespace
}  // namespace redline::toolkit
