#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "adapters/dummy_ads_implementation.h"
#include "host/toolkit_log.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;

class DummyAdsTest : public ::testing::Test {
 protected:
  DummyAdsTest() {
    for (const char* name : {"InterstitialShown", "RewardedShown", "InterstitialHiden", "RewardedHiden"})
      EventsObserver::Instance().RegisterAction(
          name,
          HubAction::Make(&order_, name, [this, name](const std::string& label, const EventValue& value) {
            order_.push_back(std::string(name) + ": " + label + " " + EventValueText(value));
          }));
  }

  ToolkitSandbox sandbox_;
  DummyAdsImplementation ads_;
  std::vector<std::string> order_;
};

// The reward comes first and the close ends the request, as with every
// rewarded advert: a free upgrade waiting for its reward is dropped at the
// close, so a close before the reward would take the grant away.
TEST_F(DummyAdsTest, RewardedCompletesThenClosesInsideTheCall) {
  CorvoGamesLoger::Capture capture;
  ads_.ShowRewarded(
      "rv_boost", [&] { order_.push_back("completed"); }, [&] { order_.push_back("closed"); });
  EXPECT_EQ(order_, (std::vector<std::string>{"completed", "closed", "RewardedShown: RWShow rv_boost 1",
                                              "RewardedHiden: RWHiden rv_boost 1"}));
  EXPECT_EQ(capture.Logs(), std::vector<std::string>{"Show Dummy rw rv_boost"});
}

TEST_F(DummyAdsTest, RewardedWithoutCallbacksStillFiresTheEvents) {
  ads_.ShowRewarded("roulette_money", nullptr, nullptr);
  EXPECT_EQ(order_.size(), 2u);
}

TEST_F(DummyAdsTest, InterstitialIsShownAndHiddenAtOnce) {
  CorvoGamesLoger::Capture capture;
  ads_.ShowInterstitial("OnWinScreen");
  EXPECT_EQ(order_, (std::vector<std::string>{"InterstitialShown: InterShow OnWinScreen 1",
                                              "InterstitialHiden: InterHiden OnWinScreen 1"}));
  ads_.ShowBanner();
  ads_.HideBanner();
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{"Show Dummy inter OnWinScreen", "Show Dummy banner",
                                                      "Hide Dummy banner"}));
}

// Every request ends once with its close callback and is rewarded once,
// and the shown and hidden events fire (the pacing cooldown restarts), even
// when the game's callbacks throw; what they throw is logged with its cause.
TEST_F(DummyAdsTest, EveryRequestEndsOnceAndFiresItsEventsWhateverTheCallbacksThrow) {
  struct Case {
    const char* name;
    bool closeThrows;
    bool rewardThrows;
  };
  for (const Case c : {Case{"plain", false, false}, Case{"close throws", true, false},
                       Case{"reward throws", false, true}, Case{"both throw", true, true}}) {
    SCOPED_TRACE(c.name);
    order_.clear();
    int completed = 0;
    int closed = 0;
    log::Capture capture;
    ads_.ShowRewarded(
        "free_upgrade_rv",
        [&] {
          ++completed;
          if (c.rewardThrows) throw std::runtime_error("reward broke");
        },
        [&] {
          ++closed;
          if (c.closeThrows) throw std::runtime_error("close broke");
        });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(order_, (std::vector<std::string>{"RewardedShown: RWShow free_upgrade_rv 1",
                                                "RewardedHiden: RWHiden free_upgrade_rv 1"}));
    EXPECT_EQ(capture.Contains("close broke"), c.closeThrows);
    EXPECT_EQ(capture.Contains("reward broke"), c.rewardThrows);
  }
}

}  // namespace
}  // namespace redline::toolkit
