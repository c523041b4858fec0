/*
 * Checks how the ad manager decides on interstitial requests and passes rewarded ones on. A real
 * limiter and the real hub work with a recording advert system, which keeps the placements it was
 * asked for and the last callbacks. A request is first counted, then either dropped, because the
 * subscription offer is due or pacing refuses it, or forwarded. Hub events must exist before Make
 * is called, because the limiter, and with automatic interstitials the manager too, subscribes
 * while being built.
 */
#include "toolkit/ads/ad_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_limiter.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "tests/toolkit/fakes/recording_implementations.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/prompts/subscriptions_manager.h"

namespace redline::toolkit {
namespace {

using namespace std::chrono_literals;
using testing::RecordingAds;
using testing::RecordingSubscription;
using testing::ScriptedRemoteConfig;
using testing::ToolkitSandbox;

// Plays the part of the publishers: the fixture adds the hub events itself and keeps the actions
// that tests call to raise them.
class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    EventsObserver& hub = EventsObserver::Instance();
    interHiden_ = hub.AddEvent("InterstitialHiden");
    // RewardedHiden and Start are not raised in these tests; they are added so that the limiter
    // finds them when it subscribes.
    hub.AddEvent("RewardedHiden");
    hub.AddEvent("Start");
    win_ = hub.AddEvent("Win");
    fail_ = hub.AddEvent("Fail");
  }

  // Pacing that lets every interstitial through: no level gate, no cooldown.
  static AdsSettings OpenPacing() {
    AdsSettings settings;
    settings.minLevelToShowAd = 0;
    // A cooldown ends when strictly more whole seconds have passed than it asks for. With -1 even
    // 0 s after a close is enough, while 0 would still refuse a second request at the same
    // instant.
    settings.interstitialCD_aInter = -1;
    settings.interstitialCD_aRewarded = -1;
    return settings;
  }

  // The recording object serves as both the interstitial and the rewarded system. Limiter and
  // manager get the same settings, so pacing and the automatic interstitial follow one set of
  // values.
  AdManager& Make(const AdsSettings& settings) {
    limiter_ = std::make_shared<AdsLimiter>(remote_, settings);
    manager_ = std::make_unique<AdManager>(ads_, ads_, limiter_, settings);
    return *manager_;
  }

  ToolkitSandbox sandbox_;
  ScriptedRemoteConfig remote_;
  HubAction interHiden_, win_, fail_;
  std::shared_ptr<RecordingAds> ads_ = std::make_shared<RecordingAds>();
  std::shared_ptr<AdsLimiter> limiter_;
  std::unique_ptr<AdManager> manager_;
};

// With the default offer period, requests 5 and 10 give way, so twelve requests show ten adverts.
// A skipped request still counts, or request 6 would be due as well.
TEST_F(AdManagerTest, SkipsTheRequestsOnWhichTheSubscriptionOfferIsDue) {
  AdManager& manager = Make(OpenPacing());
  std::vector<int> shownRequests;
  for (int request = 1; request <= 12; ++request) {
    // The number of recorded placements grows only if this request was forwarded.
    const std::size_t before = ads_->interstitials.size();
    manager.ShowInterstitialAd("return_to_menu");
    if (ads_->interstitials.size() > before) shownRequests.push_back(request);
  }
  EXPECT_EQ(shownRequests, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12}));
}

TEST_F(AdManagerTest, OfferPeriodZeroNeverSkipsARequest) {
  SubscriptionSettings never;
  never.showSubscriptionEvery = 0;
  // The ad manager is not handed this object. Building it is enough for its period to take effect,
  // and with 0 the fifth and tenth requests go through as well.
  SubscriptionsManager subscriptions(std::make_shared<RecordingSubscription>(), never);
  AdManager& manager = Make(OpenPacing());
  for (int request = 1; request <= 10; ++request) manager.ShowInterstitialAd("open_tuning_menu");
  EXPECT_EQ(ads_->interstitials.size(), 10u);
}

TEST_F(AdManagerTest, ForwardsTheShownPlacementAndLogsIt) {
  AdManager& manager = Make(OpenPacing());
  // Opened after Make, so the exact comparison below holds just what the request logs.
  CorvoGamesLoger::Capture capture;
  manager.ShowInterstitialAd("return_to_menu");
  EXPECT_EQ(ads_->interstitials, std::vector<std::string>{"return_to_menu"});
  EXPECT_EQ(capture.Logs(), std::vector<std::string>{"Show Interstitial with placement id = return_to_menu"});
}

TEST_F(AdManagerTest, RefusedInterstitialIsDroppedSilently) {
  AdsSettings settings = OpenPacing();
  // No level has been started, so a minimum of 5 refuses the request.
  settings.minLevelToShowAd = 5;
  AdManager& manager = Make(settings);
  CorvoGamesLoger::Capture capture;
  manager.ShowInterstitialAd("return_to_menu");
  EXPECT_TRUE(ads_->interstitials.empty());
  EXPECT_TRUE(capture.Empty());
  EXPECT_EQ(manager.playedLvl(), 1) << "a refused request still counts";
}

// One second after the close is not more than the default 30 s, so the interstitial is dropped,
// yet the rewarded request goes on to the advert system.
TEST_F(AdManagerTest, RewardedIsForwardedDuringAnInterstitialCooldown) {
  AdsSettings settings;
  settings.minLevelToShowAd = 0;
  AdManager& manager = Make(settings);
  interHiden_("inter-unit", AdInfo{});
  sandbox_.clock.Advance(1s);
  manager.ShowInterstitialAd("return_to_menu");
  ASSERT_TRUE(ads_->interstitials.empty()) << "cooldown still running";

  int completed = 0, closed = 0;
  manager.ShowRewardedAd(
      "rv_boost", [&] { ++completed; }, [&] { ++closed; });
  ASSERT_EQ(ads_->rewarded, std::vector<std::string>{"rv_boost"});
  // Calling what the advert system received shows that the game's own callbacks reached it, each
  // in its right place.
  ads_->lastCompleted();
  ads_->lastClosed();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
}

// A win and a loss each make one request with their own placement, so playedLvl, which counts
// requests, ends at 2.
TEST_F(AdManagerTest, AutomaticInterstitialAfterEveryFinishedLevelWhenEnabled) {
  AdsSettings settings = OpenPacing();
  settings.automaticInterOnComleteLevel = true;
  AdManager& manager = Make(settings);
  win_("LevelComplete", std::string("1"));
  fail_("LevelFail", std::string("2"));
  EXPECT_EQ(ads_->interstitials, (std::vector<std::string>{"OnWinScreen", "OnLoseScreen"}));
  EXPECT_EQ(manager.playedLvl(), 2);
}

TEST_F(AdManagerTest, NoAutomaticInterstitialByDefault) {
  AdManager& manager = Make(OpenPacing());
  win_("LevelComplete", std::string("1"));
  fail_("LevelFail", std::string("1"));
  EXPECT_TRUE(ads_->interstitials.empty());
  EXPECT_EQ(manager.playedLvl(), 0);
  // With the option off the manager does not subscribe to Win at all, which is why playedLvl stays
  // at 0.
  EXPECT_EQ(EventsObserver::Instance().ActionCount("Win"), 0);
}

}  // namespace
}  // namespace redline::toolkit
