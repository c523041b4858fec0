// The local ad network's initialisation, loads and shows, and the order in
// which their callbacks reach the main thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/toolkit/local/ad_network_fixture.h"

namespace redline::toolkit::local::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LocalAdNetworkTest : public AdNetworkFixture {};

TEST_F(LocalAdNetworkTest, InitialisesAfterTheDelayAndCallsBackOnlyOnTheMainThread) {
  network.SetSdkKey("sdk-key");
  network.InitializeSdk();
  // One millisecond short of the 500 ms delay.
  Step(milliseconds(499));
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_THAT(TakeCalls(), IsEmpty());

  // Step is taken apart here so the state between Update and Drain can be seen: the network is
  // already initialised while its callback is still queued.
  clock.Advance(milliseconds(1));
  network.Update();
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_THAT(calls, IsEmpty()) << "delivered inside Update instead of through the main-thread queue";
  Drain();
  EXPECT_THAT(TakeCalls(), ElementsAre("SdkInitialized"));

  // Initialising again has to leave the network as it is, with no new delay and no second
  // callback.
  network.InitializeSdk();
  Step(seconds(1));
  EXPECT_THAT(TakeCalls(), IsEmpty()) << "a second initialisation reported again";
}

TEST_F(LocalAdNetworkTest, LoadAskedForBeforeInitialisationCompletesALoadTimeAfterIt) {
  network.InitializeSdk();
  // The SDK is not up yet, so both requests have to be remembered and not refused.
  network.LoadInterstitial(kInterUnit);
  network.LoadRewardedAd(kRewardedUnit);
  Step(milliseconds(500));
  ASSERT_TRUE(network.IsInitialized());
  EXPECT_FALSE(network.IsInterstitialReady(kInterUnit));

  // The load time counts from initialisation at 500 ms, not from the request at 0, so the adverts
  // are due at 1500 ms. This step reaches 1499 ms and the next one 1500 ms.
  Step(milliseconds(999));
  EXPECT_FALSE(network.IsInterstitialReady(kInterUnit));
  EXPECT_FALSE(network.IsRewardedAdReady(kRewardedUnit));
  Step(milliseconds(1));
  EXPECT_TRUE(network.IsInterstitialReady(kInterUnit));
  EXPECT_TRUE(network.IsRewardedAdReady(kRewardedUnit));
}

TEST_F(LocalAdNetworkTest, ReadinessBelongsToOneAdUnitOfOneKind) {
  Initialize();
  network.LoadInterstitial(kInterUnit);
  Step(milliseconds(1000));
  EXPECT_TRUE(network.IsInterstitialReady(kInterUnit));
  EXPECT_FALSE(network.IsInterstitialReady("other-unit"));
  // Asks for the loaded interstitial's id under the other kind: the same id must not be shared
  // between kinds.
  EXPECT_FALSE(network.IsRewardedAdReady(kInterUnit));
}

// One way for a show to fail: initialize says whether the SDK is started first, rewarded picks the
// kind of advert, and expected is the single line that must arrive.
struct FailedShowCase {
  const char* name;
  bool initialize;
  bool rewarded;
  std::string expected;
};

TEST_F(LocalAdNetworkTest, ShowWithoutAReadyAdvertReportsADisplayFailureOnTheMainThread) {
  // The code tells the causes apart: -1 while the SDK is not initialised, -2 when it is but no
  // advert is ready.
  const FailedShowCase cases[] = {
      {"interstitial before init", false, false, "InterstitialDisplayFailed inter-unit -1"},
      {"rewarded before init", false, true, "RewardedDisplayFailed rewarded-unit -1"},
      {"interstitial never loaded", true, false, "InterstitialDisplayFailed inter-unit -2"},
      {"rewarded never loaded", true, true, "RewardedDisplayFailed rewarded-unit -2"},
  };
  for (const FailedShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog caseEvents;
    // Each case gets a new network, because an SDK started by one case would hide the failure
    // expected before initialisation in another. It still runs on the fixture's clock and queue.
    LocalAdNetwork fresh(Config(), caseEvents);
    std::vector<std::string> failures;
    auto record = [&failures](const char* kind) {
      // kind is copied because record has returned by the time the callback runs, while failures
      // is shared by reference so both kinds write to one list.
      return [&failures, kind](const std::string& unit, const AdErrorInfo& error, const AdInfo& info) {
        failures.push_back(std::string(kind) + "DisplayFailed " + unit + " " + std::to_string(error.code));
        EXPECT_FALSE(error.message.empty());
        // A failed show still has to name its unit and carry a message, and its revenue is zero
        // because no advert was displayed.
        EXPECT_EQ(info.adUnitIdentifier, unit);
        EXPECT_EQ(info.revenue, 0.0);
      };
    };
    fresh.SubscribeInterstitialDisplayFailed(record("Interstitial"));
    fresh.SubscribeRewardedDisplayFailed(record("Rewarded"));
    if (c.initialize) {
      fresh.InitializeSdk();
      clock.Advance(seconds(1));
      fresh.Update();
      Drain();
    }
    if (c.rewarded) {
      fresh.ShowRewardedAd(kRewardedUnit, "roulette_money");
    } else {
      fresh.ShowInterstitial(kInterUnit, "OnWinScreen");
    }
    EXPECT_THAT(failures, IsEmpty()) << "failure delivered inside the show call";
    Drain();
    EXPECT_THAT(failures, ElementsAre(c.expected));
    // A failed show must not leave an advert on screen, where it would block the next one.
    EXPECT_FALSE(fresh.Showing().has_value());
  }
}

TEST_F(LocalAdNetworkTest, InterstitialIsDisplayedPaidThenHiddenWhenItsDurationEnds) {
  Initialize();
  LoadBoth();
  TakeCalls();
  AdInfo paid;
  network.Subscribe(AdEvent::InterstitialRevenuePaid,
                    [&paid](const std::string&, const AdInfo& info) { paid = info; });

  network.ShowInterstitial(kInterUnit, "OnWinScreen");
  EXPECT_THAT(calls, IsEmpty());
  // The advert is used up inside the show call, before any callback is delivered, so a second show
  // in the same frame cannot use it again.
  EXPECT_FALSE(network.IsInterstitialReady(kInterUnit)) << "a shown advert must be consumed";
  Drain();
  EXPECT_THAT(TakeCalls(), ElementsAre("InterstitialDisplayed inter-unit INTER OnWinScreen",
                                       "InterstitialRevenuePaid inter-unit INTER OnWinScreen"));
  // The fields are unit, format, network, placement and revenue; 0.012 is the interstitial revenue
  // set in the fixture's Config.
  EXPECT_EQ(paid, (AdInfo{kInterUnit, "INTER", "LocalNetwork", "OnWinScreen", 0.012}));

  ASSERT_TRUE(network.Showing().has_value());
  EXPECT_EQ(network.Showing()->kind, AdKind::Interstitial);
  EXPECT_EQ(network.Showing()->placement, "OnWinScreen");
  // Drain moved no time, so the full 5 s remain.
  EXPECT_DOUBLE_EQ(network.Showing()->secondsLeft, 5.0);
  Step(milliseconds(4999));
  EXPECT_THAT(TakeCalls(), IsEmpty());
  // 5 s less 4.999 s leaves 0.001 s. The comparison allows a small tolerance because the remainder
  // is floating point.
  EXPECT_NEAR(network.Showing()->secondsLeft, 0.001, 1e-9);

  // The last millisecond reaches 5000 ms, and the advert must hide at that moment, not one update
  // later.
  Step(milliseconds(1));
  EXPECT_THAT(TakeCalls(), ElementsAre("InterstitialHidden inter-unit INTER OnWinScreen"));
  EXPECT_FALSE(network.Showing().has_value());
}

// One way for a rewarded advert to end. Without closeAfter it runs its full duration and closes by
// itself; grant is the setting that allows the reward.
struct RewardedCase {
  const char* name;
  bool grant;
  std::optional<milliseconds> closeAfter;  // the player's close, if any
  std::vector<std::string> expected;       // callbacks after the displayed and revenue ones
};

TEST_F(LocalAdNetworkTest, RewardedAdvertGrantsItsRewardBeforeHiddenOnlyWhenItRanItsFullDuration) {
  const RewardedCase cases[] = {
      {"granted",
       true,
       std::nullopt,
       {"RewardReceived rewarded-unit coins 1", "RewardedHidden rewarded-unit REWARDED roulette_money"}},
      {"skipped", false, std::nullopt, {"RewardedHidden rewarded-unit REWARDED roulette_money"}},
      {"closed early", true, milliseconds(2000), {"RewardedHidden rewarded-unit REWARDED roulette_money"}},
  };
  // One network serves the three cases, so each loads an advert again, as the last show used it
  // up, and sets the grant flag for itself.
  Initialize();
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    network.LoadRewardedAd(kRewardedUnit);
    Step(milliseconds(1000));
    // Drops what came before the show, including SdkInitialized in the first case.
    TakeCalls();
    network.SetGrantReward(c.grant);

    network.ShowRewardedAd(kRewardedUnit, "roulette_money");
    Drain();
    EXPECT_THAT(TakeCalls(), ElementsAre("RewardedDisplayed rewarded-unit REWARDED roulette_money",
                                         "RewardedRevenuePaid rewarded-unit REWARDED roulette_money"));
    if (c.closeAfter) {
      // Closes at 2 s of 5 s. The reward must be missing although grant is true, because the
      // advert did not run to its end.
      Step(*c.closeAfter);
      EXPECT_TRUE(network.CloseAdvert());
      Drain();
    } else {
      Step(seconds(5));
    }
    EXPECT_EQ(TakeCalls(), c.expected);
    EXPECT_FALSE(network.Showing().has_value());
    // For the advert closed at 2 s, this passes the point at 5 s where it would have ended. A
    // countdown left running would deliver a late reward or a second hidden callback there.
    Step(seconds(10));
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "something arrived after the close";
  }
}

TEST_F(LocalAdNetworkTest, WithAWindowTheAdvertWaitsForItsCloseAfterTheCountdown) {
  // Turning this off separates the end of the countdown from the close, which happen together in
  // the tests above.
  network.SetAdvertsCloseByThemselves(false);
  Initialize();
  LoadBoth();
  TakeCalls();
  network.ShowRewardedAd(kRewardedUnit, "rv_boost");
  // The reward is due when the countdown ends and does not wait for the close, so it arrives here
  // without a hidden callback.
  Step(seconds(5));
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardedDisplayed rewarded-unit REWARDED rv_boost",
                                       "RewardedRevenuePaid rewarded-unit REWARDED rv_boost",
                                       "RewardReceived rewarded-unit coins 1"));
  ASSERT_TRUE(network.Showing().has_value());
  EXPECT_TRUE(network.Showing()->countdownDone);
  // Must be exactly zero: the time left stops there and does not go negative while the advert
  // stays open.
  EXPECT_EQ(network.Showing()->secondsLeft, 0.0);

  // Further updates past the end must neither grant the reward again nor close the advert.
  Step(seconds(30));
  EXPECT_THAT(TakeCalls(), IsEmpty());
  EXPECT_TRUE(network.CloseAdvert());
  Drain();
  EXPECT_THAT(TakeCalls(), ElementsAre("RewardedHidden rewarded-unit REWARDED rv_boost"));
  EXPECT_FALSE(network.CloseAdvert()) << "nothing left to close";
}

TEST_F(LocalAdNetworkTest, EveryLifecycleStepIsRecordedInTheEventLog) {
  Initialize();
  LoadBoth();
  network.ShowInterstitial(kInterUnit, "OnWinScreen");
  // The click comes before any Drain, so the advert is on screen as soon as the show call returns.
  // In the log it falls between the revenue and hidden lines.
  EXPECT_TRUE(network.ClickAdvert());
  Step(seconds(5));
  // The first interstitial has closed and used up its load, so this show fails with -2 for no
  // ready advert and not with -3 for an occupied screen.
  network.ShowInterstitial(kInterUnit, "OnLoseScreen");
  // The refused interstitial leaves the screen free, and the rewarded advert from LoadBoth is
  // still ready.
  network.ShowRewardedAd(kRewardedUnit, "roulette_money");
  Step(seconds(5));

  // Twelve lines are expected; neighbouring string literals join into one. Loads are listed too,
  // although the fixture subscribes to no load callback, so the log shows steps that calls does
  // not.
  EXPECT_THAT(
      events.Lines(),
      ElementsAre(
          "ads sdk_initialized", "ads interstitial_loaded unit=inter-unit",
          "ads rewarded_loaded unit=rewarded-unit",
          "ads interstitial_shown unit=inter-unit placement=OnWinScreen",
          "ads interstitial_revenue_paid unit=inter-unit placement=OnWinScreen network=LocalNetwork "
          "revenue=0.012",
          "ads interstitial_clicked unit=inter-unit placement=OnWinScreen",
          "ads interstitial_hidden unit=inter-unit placement=OnWinScreen",
          "ads interstitial_display_failed unit=inter-unit placement=OnLoseScreen code=-2 "
          "message=no advert is ready for this ad unit",
          "ads rewarded_shown unit=rewarded-unit placement=roulette_money",
          "ads rewarded_revenue_paid unit=rewarded-unit placement=roulette_money network=LocalNetwork "
          "revenue=0.025",
          "ads rewarded_reward_received unit=rewarded-unit placement=roulette_money label=coins "
          "amount=1",
          "ads rewarded_hidden unit=rewarded-unit placement=roulette_money"));
}

}  // namespace
}  // namespace redline::toolkit::local::testing
