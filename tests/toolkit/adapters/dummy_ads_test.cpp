#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/adapters/dummy_ads_implementation.h"
#include "toolkit/hub/corvo_games_loger.h"
#include "toolkit/hub/events_observer.h"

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

TEST_F(DummyAdsTest, RewardedClosesBeforeItCompletesInsideTheCall) {
  CorvoGamesLoger::Capture capture;
  ads_.ShowRewarded(
      "rv_boost", [&] { order_.push_back("completed"); }, [&] { order_.push_back("closed"); });
  EXPECT_EQ(order_, (std::vector<std::string>{"closed", "completed", "RewardedShown: RWShow rv_boost 1",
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

}  // namespace
}  // namespace redline::toolkit
