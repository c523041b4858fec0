// Toolkit objects that hand callbacks bound to themselves to longer-lived
// objects (the hub, the remote-configuration handler, the outside services)
// take them back when they are destroyed: firing the event afterwards
// reaches nothing. Run under the asan preset, a callback left behind is a
// use after free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "adapters/apploving_ads.h"
#include "adapters/apploving_init.h"
#include "ads/ads_limiter.h"
#include "ads/game_analytics_remote_config.h"
#include "hub/events_observer.h"
#include "tests/toolkit/fakes/recording_implementations.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline::toolkit {
namespace {

using testing::ScriptedRemoteConfig;
using testing::ToolkitSandbox;
using AdEvent = IAdMediationService::AdEvent;

class LifetimeTest : public ::testing::Test {
 protected:
  // The sandbox member is built before this body runs, and its constructor empties the settings
  // slot, so settings installed any earlier would be lost.
  LifetimeTest() {
    ToolkitSandbox::InstallSettings(AdsSettings{}, {}, {},
                                    ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
  }
  // Everything the outside services could still call.
  void FireEverything() {
    // Makes no checks itself: a leftover callback shows up as a call into a destroyed object. The
    // fakes belong to the fixture's sandbox, so they are still alive after the toolkit objects are
    // gone.
    auto& ads = sandbox.adMediation;
    for (AdEvent event : {AdEvent::InterstitialDisplayed, AdEvent::InterstitialHidden, AdEvent::RewardedDisplayed,
                          AdEvent::RewardedHidden, AdEvent::RewardedClicked})
      ads.Fire(event, "rewarded-unit");
    ads.FireRewardedDisplayFailed("rewarded-unit");
    ads.FireInterstitialDisplayFailed("inter-unit");
    ads.FireRewardReceived("rewarded-unit");
    ads.FireSdkInitialized();
    sandbox.gameAnalytics.FireRemoteConfigsUpdated();
  }

  ToolkitSandbox sandbox;
};

TEST_F(LifetimeTest, AdsLimiterLeavesNothingOnTheHandlerOrTheHub) {
  EventsObserver& hub = EventsObserver::Instance();
  const HubAction start = hub.AddEvent("Start");
  const HubAction interHiden = hub.AddEvent("InterstitialHiden");
  const HubAction rewardedHiden = hub.AddEvent("RewardedHiden");
  // Declared before both limiters and so destroyed after them, because a limiter takes its
  // registration off the handler when it is destroyed.
  ScriptedRemoteConfig handler;
  auto kept = std::make_unique<AdsLimiter>(handler, AdsSettings{});
  {
    AdsLimiter gone(handler, AdsSettings{});
    EXPECT_EQ(handler.Registrations(), 2u);
  }
  // Destroying one limiter must remove its own registration and leave the other's, so the count
  // goes 2, 1 and, after kept.reset(), 0.
  EXPECT_EQ(handler.Registrations(), 1u);
  EXPECT_EQ(hub.ActionCount("Start"), 1);
  handler.values["inters_cd"] = "7";
  handler.InvokeConfigUpdate();
  // The text payload "3" becomes the level 3 read back below, just as the remote text "7" becomes
  // the number 7.
  start("Start", std::string("3"));
  interHiden("InterstitialHiden", 1);
  rewardedHiden("RewardedHiden", 1);
  EXPECT_EQ(kept->interstitialCD_aInter(), 7) << "the remaining limiter still updates";
  EXPECT_EQ(kept->curLevel(), 3);
  kept.reset();
  EXPECT_EQ(handler.Registrations(), 0u);
  handler.InvokeConfigUpdate();
}

TEST_F(LifetimeTest, RemoteConfigSourceUnsubscribesFromTheService) {
  {
    GameAnalyticsRemoteConfig config;
    EXPECT_EQ(sandbox.gameAnalytics.remoteConfigListeners.size(), 1u);
  }
  EXPECT_TRUE(sandbox.gameAnalytics.remoteConfigListeners.empty());
  FireEverything();
}

TEST_F(LifetimeTest, AdNetworkStartUpAndAdapterUnsubscribeFromTheService) {
  const int before = sandbox.adMediation.TotalSubscriptionCount();
  {
    ApplovingInit init;
    init.Initilize();
    ApplovingAds ads;
    // Set before ShowRewarded, so the network counts as started with an ad ready for the unit that
    // MAX_RewardedKey names in the standard keys.
    sandbox.adMediation.initialized = true;
    sandbox.adMediation.readyUnits.insert("rewarded-unit");
    ads.ShowRewarded("rv_boost", nullptr, nullptr);
    // Proves that something was subscribed; without it the equality after the block would also
    // hold for objects that never subscribed at all.
    EXPECT_GT(sandbox.adMediation.TotalSubscriptionCount(), before);
  }
  EXPECT_EQ(sandbox.adMediation.TotalSubscriptionCount(), before);
  FireEverything();
}

// The whole toolkit, started and then torn down, leaves no callback with the
// outside services.
TEST_F(LifetimeTest, TheStartedToolkitTakesEveryCallbackBack) {
  const int before = sandbox.adMediation.TotalSubscriptionCount();
  CorvoToolKit::Instance().Initilize();
  // Guards against an empty pass: if start-up built no ad manager, finding no callbacks afterwards
  // would prove little.
  ASSERT_NE(CorvoToolKit::Instance().adManager(), nullptr);
  // Torn down here rather than left to the sandbox, whose own reset runs after the test body, too
  // late for the checks below.
  CorvoToolKit::ResetForTests();
  EXPECT_EQ(sandbox.adMediation.TotalSubscriptionCount(), before);
  EXPECT_TRUE(sandbox.gameAnalytics.remoteConfigListeners.empty());
  FireEverything();
}

}  // namespace
}  // namespace redline::toolkit
