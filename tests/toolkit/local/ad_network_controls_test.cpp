// The automation controls of the local ad network (readiness overrides,
// reward grant or skip), one advert at a time, clicks, subscriptions,
// banners and consent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "host/toolkit_log.h"
#include "tests/toolkit/local/ad_network_fixture.h"

namespace redline::toolkit::local::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests share the inherited network and its record of callbacks. Step lets time pass so that timed
// work comes due, Drain delivers callbacks already queued, and TakeCalls returns the record and
// empties it.
class LocalAdNetworkControlsTest : public AdNetworkFixture {};

TEST_F(LocalAdNetworkControlsTest, ReadyOverrideMakesEveryUnitReadyAndKeepsItReadyAfterAShow) {
  Initialize();
  // Drops the SdkInitialized entry, so the exact list below holds only what the show produced.
  TakeCalls();
  network.SetReadinessOverride(AdKind::Rewarded, true);
  EXPECT_TRUE(network.IsRewardedAdReady("never-loaded"));
  EXPECT_FALSE(network.IsInterstitialReady("never-loaded")) << "the override belongs to one kind";

  // The unit was never loaded, yet the override alone lets the show run its full course, from
  // display to reward to hidden.
  network.ShowRewardedAd("never-loaded", "free_upgrade_rv");
  Step(seconds(5));
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardedDisplayed never-loaded REWARDED free_upgrade_rv",
                                       "RewardedRevenuePaid never-loaded REWARDED free_upgrade_rv",
                                       "RewardReceived never-loaded coins 1",
                                       "RewardedHidden never-loaded REWARDED free_upgrade_rv"));
  // The override outlasts the show: the unit is ready again with no load in between.
  EXPECT_TRUE(network.IsRewardedAdReady("never-loaded"));
}

TEST_F(LocalAdNetworkControlsTest, ReadyOverrideStillWaitsForTheSdk) {
  network.SetReadinessOverride(AdKind::Interstitial, true);
  // Readiness needs both the override and an initialised SDK. The override set earlier is
  // remembered and takes effect once initialisation is done.
  EXPECT_FALSE(network.IsInterstitialReady(kInterUnit));
  Initialize();
  EXPECT_TRUE(network.IsInterstitialReady(kInterUnit));
}

TEST_F(LocalAdNetworkControlsTest, UnreadyOverrideHidesLoadedAdvertsAndBlocksLoadsUntilCleared) {
  Initialize();
  network.LoadInterstitial(kInterUnit);
  Step(milliseconds(1000));
  ASSERT_TRUE(network.IsInterstitialReady(kInterUnit));

  // The two kinds cover two situations: the interstitial is already loaded when the override
  // arrives, while the rewarded advert only starts loading under it.
  network.SetReadinessOverride(AdKind::Interstitial, false);
  network.SetReadinessOverride(AdKind::Rewarded, false);
  EXPECT_FALSE(network.IsInterstitialReady(kInterUnit));
  network.LoadRewardedAd(kRewardedUnit);
  // Far longer than the one second that was enough for the interstitial, so only the override can
  // be holding the load back.
  Step(seconds(60));
  EXPECT_FALSE(network.IsRewardedAdReady(kRewardedUnit)) << "a load completed while unready";
  network.ShowInterstitial(kInterUnit, "return_to_menu");
  Drain();
  // The show fails although a loaded advert is held. SdkInitialized leads the list because the
  // record was not emptied after Initialize.
  EXPECT_THAT(TakeCalls(), ElementsAre("SdkInitialized", "InterstitialDisplayFailed inter-unit -2"));

  // An empty optional removes the override, which is different from forcing true: real load state
  // decides again.
  network.SetReadinessOverride(AdKind::Interstitial, std::nullopt);
  network.SetReadinessOverride(AdKind::Rewarded, std::nullopt);
  EXPECT_TRUE(network.IsInterstitialReady(kInterUnit)) << "the loaded advert was kept";
  EXPECT_FALSE(network.IsRewardedAdReady(kRewardedUnit));
  // No time passes, but the update runs. The load was already due, so it completes here and not at
  // the moment the override was cleared.
  Step(milliseconds(0));
  EXPECT_TRUE(network.IsRewardedAdReady(kRewardedUnit))
      << "the load that came due completes at the next update";
}

TEST_F(LocalAdNetworkControlsTest, OnlyOneAdvertIsOnScreenAtATime) {
  Initialize();
  LoadBoth();
  TakeCalls();
  // The three shows come with no delivery between them. The first takes the screen at once, so the
  // other two are refused with -3, even the one that repeats the same unit.
  network.ShowInterstitial(kInterUnit, "open_tuning_menu");
  network.ShowRewardedAd(kRewardedUnit, "rv_boost");
  network.ShowInterstitial(kInterUnit, "open_tuning_menu");
  Drain();
  EXPECT_THAT(TakeCalls(), ElementsAre("InterstitialDisplayed inter-unit INTER open_tuning_menu",
                                       "InterstitialRevenuePaid inter-unit INTER open_tuning_menu",
                                       "RewardedDisplayFailed rewarded-unit -3",
                                       "InterstitialDisplayFailed inter-unit -3"));
  EXPECT_TRUE(network.IsRewardedAdReady(kRewardedUnit)) << "a refused show must not consume the advert";
  EXPECT_EQ(network.Showing()->kind, AdKind::Interstitial);
}

TEST_F(LocalAdNetworkControlsTest, ClickReachesTheAdvertOnScreen) {
  Initialize();
  LoadBoth();
  // With nothing on screen the click is rejected, even though both adverts are loaded.
  EXPECT_FALSE(network.ClickAdvert());
  network.ShowRewardedAd(kRewardedUnit, "rv_boost");
  Drain();
  TakeCalls();
  EXPECT_TRUE(network.ClickAdvert());
  // ClickAdvert only queues the callback. Subscribers hear of it at the next drain, not inside the
  // call.
  EXPECT_THAT(calls, IsEmpty());
  Drain();
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardedClicked rewarded-unit REWARDED rv_boost"));
}

TEST_F(LocalAdNetworkControlsTest, UnsubscribedCallbackIsNotCalledEvenForWorkAlreadyQueued) {
  Initialize();
  LoadBoth();
  int displayed = 0;
  auto id = network.Subscribe(AdEvent::InterstitialDisplayed,
                              [&displayed](const std::string&, const AdInfo&) { ++displayed; });
  network.ShowInterstitial(kInterUnit, "OnWinScreen");
  // The show has already queued its callback, so the subscription has to be checked at delivery
  // and not only when the work is queued.
  network.Unsubscribe(id);
  network.Unsubscribe(id);
  // A repeated or unknown id is accepted quietly, so callers need not track whether they have
  // already unsubscribed.
  network.Unsubscribe(987654);
  Drain();
  EXPECT_EQ(displayed, 0);
  // The fixture's own subscription to the same event still hears it, so the show itself did
  // deliver.
  EXPECT_THAT(TakeCalls(), ::testing::Contains("InterstitialDisplayed inter-unit INTER OnWinScreen"));
}

TEST_F(LocalAdNetworkControlsTest, CallbackMayUnsubscribeItselfAndOthersDuringDelivery) {
  Initialize();
  LoadBoth();
  std::vector<std::string> order;
  // Declared before the callbacks because both are captured by reference. The ids are assigned
  // when the subscribe calls return, well before any delivery reads them.
  IAdMediationService::SubscriptionId first = 0, second = 0;
  first = network.SubscribeRewardReceived([&](const std::string&, const AdReward&, const AdInfo&) {
    order.push_back("first");
    network.Unsubscribe(first);
    network.Unsubscribe(second);
  });
  second = network.SubscribeRewardReceived(
      [&](const std::string&, const AdReward&, const AdInfo&) { order.push_back("second"); });
  network.ShowRewardedAd(kRewardedUnit, "rv_boost");
  Step(seconds(5));
  // The second subscriber is removed before its turn in the same delivery, so it is skipped and
  // not merely dropped from the next one.
  EXPECT_THAT(order, ElementsAre("first"));
}

TEST_F(LocalAdNetworkControlsTest, WorkQueuedByANetworkThatIsGoneDeliversNothing) {
  int initialised = 0;
  {
    // Declared before the network that is given a reference to it, and so destroyed after it.
    EventLog log;
    LocalAdNetwork gone(Config(), log);
    gone.SubscribeSdkInitialized([&initialised] { ++initialised; });
    gone.InitializeSdk();
    clock.Advance(seconds(1));
    // Queues the initialised callback. The network is destroyed at the end of this scope, before
    // anything has delivered it.
    gone.Update();
  }
  // The queued item outlives its network and still runs, which is the 1 counted here, but it finds
  // the network gone and calls no subscriber.
  EXPECT_EQ(Drain(), 1);
  EXPECT_EQ(initialised, 0);
}

TEST_F(LocalAdNetworkControlsTest, BannerIsCreatedLoadedShownAndPaidOnce) {
  EXPECT_FALSE(network.Banner().has_value());
  Initialize();
  TakeCalls();
  // The load is requested before the banner is created, and this order is accepted.
  network.LoadBanner(kBannerUnit);
  network.CreateBanner(kBannerUnit, BannerPosition::BottomCenter);
  network.SetBannerBackgroundColor(kBannerUnit, BannerColor{0, 0, 0, 1});
  network.ShowBanner(kBannerUnit);
  ASSERT_TRUE(network.Banner().has_value());
  EXPECT_EQ(network.Banner()->adUnitId, kBannerUnit);
  EXPECT_EQ(network.Banner()->position, BannerPosition::BottomCenter);
  EXPECT_EQ(network.Banner()->backgroundColor, (BannerColor{0, 0, 0, 1}));
  EXPECT_TRUE(network.Banner()->visible);
  EXPECT_FALSE(network.Banner()->loaded);
  Drain();
  // Visible is not enough: revenue waits until the banner has loaded as well.
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "paid before the banner loaded";

  Step(milliseconds(1000));
  EXPECT_TRUE(network.Banner()->loaded);
  // The line ends in a space because the placement text that follows the format is empty for a
  // banner.
  EXPECT_THAT(TakeCalls(), ElementsAre("BannerRevenuePaid banner-unit BANNER "));

  network.HideBanner(kBannerUnit);
  EXPECT_FALSE(network.Banner()->visible);
  network.ShowBanner(kBannerUnit);
  // Hiding and showing again brings no second payment, even after another second has passed.
  Step(seconds(1));
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "paid a second time";
}

TEST_F(LocalAdNetworkControlsTest, ShowingABannerThatWasNeverCreatedIsReported) {
  Initialize();
  // Opened after Initialize, so only messages from the banner call count. The message has to name
  // the missing unit.
  log::Capture capture;
  network.ShowBanner("missing-banner");
  EXPECT_TRUE(capture.Contains("missing-banner"));
  EXPECT_FALSE(network.Banner().has_value());
}

TEST_F(LocalAdNetworkControlsTest, ConsentFlagsAreRecorded) {
  EXPECT_FALSE(network.HasUserConsent());
  network.SetHasUserConsent(true);
  network.SetIsAgeRestrictedUser(true);
  network.SetDoNotSell(false);
  EXPECT_TRUE(network.HasUserConsent());
  EXPECT_TRUE(network.IsAgeRestrictedUser());
  EXPECT_FALSE(network.DoNotSell());
  // Flips both flags the other way, so a setter that ignored its argument would be caught.
  network.SetDoNotSell(true);
  network.SetIsAgeRestrictedUser(false);
  EXPECT_TRUE(network.DoNotSell());
  EXPECT_FALSE(network.IsAgeRestrictedUser());
}

}  // namespace
}  // namespace redline::toolkit::local::testing
