/*
 * Runs the whole toolkit through its facade: settings are installed, Initilize builds the
 * managers, and level reports or advert requests then travel over the hub to pacing, rating and
 * offers. The outside services are fakes, and log captures show what was displayed and in which
 * order. Settings must be installed before Initilize, which releases them at its end. When
 * start-up fails, the tests expect one logged error and a toolkit that still works on placeholder
 * adverts and analytics.
 */
#include "toolkit/facade/corvo_tool_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "adapters/dummy_ads_implementation.h"
#include "ads/ads_limiter.h"
#include "host/toolkit_log.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "settings/encryption.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/adapters/analytycs_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/host/standalone_host.h"
#include "toolkit/prompts/rate_us_manager.h"
#include "toolkit/prompts/subscriptions_manager.h"
#include "toolkit/services/services.h"
#include "toolkit/settings/keys.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

using namespace std::chrono_literals;
using testing::ToolkitSandbox;

// One matching error is enough. It tells that some part used a hub event before, or without, its
// publisher adding it.
bool HasWasntAdded(const std::vector<std::string>& errors) {
  for (const std::string& error : errors)
    if (error.find("wasnt Added") != std::string::npos) return true;
  return false;
}

class CorvoToolKitTest : public ::testing::Test {
 protected:
  // Must come before Initilize. Parts left out get their default settings, and the key list is one
  // the toolkit can decrypt.
  static void Install(const AdsSettings& ads, const SubscriptionSettings& subscription = {},
                      const RateUsSettings& rateUs = {}) {
    ToolkitSandbox::InstallSettings(ads, subscription, rateUs,
                                    ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
  }
  static AdsSettings Ads(bool enabled) {
    AdsSettings settings;
    settings.isEnabled = enabled;
    return settings;
  }
  // Fetched afresh on each call because some tests reset or replace the instance, which would
  // leave a kept reference dangling.
  CorvoToolKit& toolkit() { return CorvoToolKit::Instance(); }
  // A finished level as the race reports it.
  void PlayLevel(int level, bool won) {
    toolkit().analyticsManager()->SendLevelStart(level, 0, level, "Regular");
    // 40 s is more than the default cooldown of 30 s, so an automatic interstitial at the end of
    // the level is not refused for lack of time.
    sandbox_.clock.Advance(40s);
    if (won)
      toolkit().analyticsManager()->SendLevelCompleted();
    else
      toolkit().analyticsManager()->SendLevelFailed();
  }

  ToolkitSandbox sandbox_;
};

struct StartUpCase {
  const char* name;
  bool adsEnabled;
  // Subscribers expected on the ad events once start-up is done.
  int interHidenSubscribers;
  int rewardedHidenSubscribers;
};

class CorvoToolKitStartUpTest : public CorvoToolKitTest, public ::testing::WithParamInterface<StartUpCase> {};

// Start has the limiter as its one subscriber. Win and Fail have two each, the rating prompt and
// the subscription offers; the ad manager would be a third, but it joins only when automatic
// interstitials are on.
TEST_P(CorvoToolKitStartUpTest, PublishersComeBeforeEverySubscriber) {
  const StartUpCase& c = GetParam();
  Install(Ads(c.adsEnabled));
  CorvoGamesLoger::Capture capture;
  log::Capture engineLog;
  toolkit().Initilize();

  // The text after << is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  EXPECT_EQ(engineLog.CountAt(log::Level::Error), 0);
  EXPECT_TRUE(engineLog.Contains("Done")) << "the analytics object doubles as the design-event one";
  const EventsObserver& hub = EventsObserver::Instance();
  EXPECT_EQ(hub.ActionCount("InterstitialHiden"), c.interHidenSubscribers);
  EXPECT_EQ(hub.ActionCount("RewardedHiden"), c.rewardedHidenSubscribers);
  EXPECT_EQ(hub.ActionCount("Start"), 1);
  EXPECT_EQ(hub.ActionCount("Win"), 2);
  EXPECT_EQ(hub.ActionCount("Fail"), 2);
  EXPECT_EQ(hub.ActionCount2("InterstitialFailed"), c.adsEnabled ? 1 : 0);
  EXPECT_EQ(hub.ActionCount2("RewardedFailed"), c.adsEnabled ? 1 : 0);
  EXPECT_TRUE(hub.HasEvent("SubscriptionShow"));
  EXPECT_TRUE(hub.HasEvent("SubscriptionClosed"));

  EXPECT_TRUE(toolkit().wasInitialized());
  EXPECT_NE(toolkit().adManager(), nullptr);
  EXPECT_NE(toolkit().analyticsManager(), nullptr);
  EXPECT_NE(toolkit().rateUsManager(), nullptr);
  EXPECT_NE(toolkit().subscriptionManager(), nullptr);
  EXPECT_EQ(sandbox_.adMediation.initializeCalls, c.adsEnabled ? 1 : 0);
  EXPECT_TRUE(sandbox_.attribution.started);
  EXPECT_EQ(sandbox_.gameAnalytics.initializeCalls, 1);
  // Because of this release, a test that wants to start a toolkit again has to install its
  // settings again.
  EXPECT_FALSE(SDKSettings::IsLoaded()) << "the settings asset is released at the end";
}

INSTANTIATE_TEST_SUITE_P(Cases, CorvoToolKitStartUpTest,
                         ::testing::Values(
                             // Limiter plus the adapter's reload handler.
                             StartUpCase{"AdsEnabled", true, 2, 2},
                             // Limiter only; the placeholder ads publish but do not listen.
                             StartUpCase{"AdsDisabled", false, 1, 1}),
                         [](const ::testing::TestParamInfo<StartUpCase>& info) {
                           return std::string(info.param.name);
                         });

// Nothing is installed here, so start-up loads the shipped asset. The key expected at the ad
// service comes from it, and changing it there means changing it here.
TEST_F(CorvoToolKitTest, ShippedSettingsAssetStartsCleanly) {
  CorvoGamesLoger::Capture capture;
  log::Capture engineLog;
  toolkit().Initilize();
  EXPECT_TRUE(capture.Errors().empty());
  EXPECT_EQ(engineLog.CountAt(log::Level::Error), 0);
  EXPECT_EQ(sandbox_.adMediation.sdkKey, "local-max-sdk-key");
}

TEST_F(CorvoToolKitTest, SecondInitilizeOnlyLogs) {
  Install(Ads(false));
  toolkit().Initilize();
  AdManager* adManager = toolkit().adManager();
  AnalytycsManager* analytics = toolkit().analyticsManager();
  const int winSubscribers = EventsObserver::Instance().ActionCount("Win");

  // Installed again because the first start-up released the settings. This way only the check for
  // an earlier start-up keeps the second call from doing its work.
  Install(Ads(false));
  CorvoGamesLoger::Capture capture;
  int called = 0;
  // The callback belongs to the first offer. A second call shows no offer, so the callback is not
  // run.
  toolkit().Initilize([&] { ++called; });
  EXPECT_EQ(capture.Messages(), std::vector<std::string>{"CorvoToolKit was already initialized"});
  EXPECT_EQ(called, 0);
  EXPECT_EQ(toolkit().adManager(), adManager);
  EXPECT_EQ(toolkit().analyticsManager(), analytics);
  EXPECT_EQ(EventsObserver::Instance().ActionCount("Win"), winSubscribers);
  EXPECT_EQ(sandbox_.gameAnalytics.initializeCalls, 1);
}

// The first offer belongs to start-up itself and not to the callback, so leaving the callback out
// must neither prevent the offer nor repeat it.
TEST_F(CorvoToolKitTest, InitilizeWithoutCallbackStillShowsTheFirstOffer) {
  Install(Ads(false));
  CorvoGamesLoger::Capture capture;
  toolkit().Initilize();
  const std::vector<std::string> logs = capture.Logs();
  EXPECT_EQ(std::count(logs.begin(), logs.end(), "[DummySubscription]Subscription shown"), 1);
}

// The callback has already run when Initilize returns. Ten won levels then bring further offers,
// and the count must stay at 1.
TEST_F(CorvoToolKitTest, FirstOfferCallbackRunsExactlyOnceDuringStartUp) {
  Install(Ads(false));
  int called = 0;
  toolkit().Initilize([&] { ++called; });
  EXPECT_EQ(called, 1);
  for (int level = 1; level <= 10; ++level) PlayLevel(level, true);
  EXPECT_EQ(called, 1) << "later offers get a do-nothing callback";
}

TEST_F(CorvoToolKitTest, LevelsDriveTheAutomaticInterstitialBeforeTheRatingPrompt) {
  AdsSettings ads = Ads(false);
  ads.automaticInterOnComleteLevel = true;
  ads.minLevelToShowAd = 0;
  SubscriptionSettings noOffer;
  // A period of 0 switches offers off, so none can take the place of the interstitial or the
  // rating prompt.
  noOffer.showSubscriptionEvery = 0;
  RateUsSettings everyLevel;
  everyLevel.shouldShowRateUsEveryNLevels = 1;
  Install(ads, noOffer, everyLevel);
  toolkit().Initilize();

  toolkit().analyticsManager()->SendLevelStart(1, 0, 1, "Regular");
  sandbox_.clock.Advance(31s);
  // Opened after the level start, so the first line is the first thing the win itself causes.
  CorvoGamesLoger::Capture capture;
  toolkit().analyticsManager()->SendLevelCompleted();
  const std::vector<std::string> logs = capture.Logs();
  // Stops the test here if there are fewer lines, because the checks below index into the list.
  ASSERT_GE(logs.size(), 3u);
  EXPECT_EQ(logs[0], "Show Interstitial with placement id = OnWinScreen");
  EXPECT_EQ(logs[1], "Show Dummy inter OnWinScreen");
  EXPECT_EQ(logs[2], "Tried to show Rate us via dummy");
}

// On a won level the automatic interstitial is asked for before the
// rating prompt and the subscription offer run. The three never all show on
// one level: rating gives way to a due offer, and so does an interstitial
// request whose count is due for the offer. The cases make each pair due.
const std::string kInter = "Show Interstitial with placement id = OnWinScreen";
const std::string kRateUs = "Tried to show Rate us via dummy";
const std::string kOffer = "[DummySubscription]Subscription shown";

// Two counts run side by side: rating and offers go by levels finished, the interstitial by
// requests made. A shift between them is what lets an interstitial and an offer fall on the same
// level.
struct WonLevelCase {
  const char* name;
  int rateUsEvery;
  int offerEvery;
  // Interstitial requests the game makes itself before the first level;
  // they move the request count away from the level count.
  int earlierRequests;
  // Per level played (1, 2, ...): what shows, in order.
  std::vector<std::vector<std::string>> shown;
};

class CorvoToolKitWonLevelTest : public CorvoToolKitTest,
                                 public ::testing::WithParamInterface<WonLevelCase> {};

// Plays one won level per entry and compares what showed, in order. The first offer comes during
// Initilize, before the capture opens, and so is in none of the lists.
TEST_P(CorvoToolKitWonLevelTest, AutomaticInterstitialComesBeforeThePrompts) {
  const WonLevelCase& c = GetParam();
  AdsSettings ads = Ads(false);
  ads.automaticInterOnComleteLevel = true;
  ads.minLevelToShowAd = 0;
  SubscriptionSettings offer;
  offer.showSubscriptionEvery = c.offerEvery;
  RateUsSettings rateUs;
  rateUs.shouldShowRateUsEveryNLevels = c.rateUsEvery;
  Install(ads, offer, rateUs);
  toolkit().Initilize();
  for (int i = 0; i < c.earlierRequests; ++i) {
    // Gets past the cooldown before each request. The request moves the count on by one whether or
    // not it is shown.
    sandbox_.clock.Advance(40s);
    toolkit().adManager()->ShowInterstitialAd("open_tuning_menu");
  }

  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    toolkit().analyticsManager()->SendLevelStart(level, 0, level, "Regular");
    sandbox_.clock.Advance(40s);
    CorvoGamesLoger::Capture capture;
    toolkit().analyticsManager()->SendLevelCompleted();
    std::vector<std::string> seen;
    // Other parts log during the win too, so only the three lines that stand for something shown
    // are kept, in their order.
    for (const std::string& line : capture.Logs())
      if (line == kInter || line == kRateUs || line == kOffer) seen.push_back(line);
    EXPECT_EQ(seen, c.shown[i]) << "level " << level;
  }
}

using Shown = std::vector<std::vector<std::string>>;

// With offers every 2 levels and one earlier request, level 1 makes request 2, which gives way
// although no offer is due on level 1, so nothing shows. Level 2 makes request 3, which shows, and
// its offer follows. In the last case rating is due on levels 3 and 6: it shows alone on 3, where
// request 4 gives way, and on 6 it yields to the offer.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorvoToolKitWonLevelTest,
    ::testing::Values(
        WonLevelCase{"RateUsEveryLevel", 1, 0, 0, Shown{{kInter, kRateUs}, {kInter, kRateUs}}},
        // The request count is the level count: each offer replaces the interstitial.
        WonLevelCase{"OfferEveryLevel", 0, 1, 0, Shown{{kOffer}, {kOffer}}},
        WonLevelCase{"RateUsEvery2OfferEvery3", 2, 3, 0,
                     Shown{{kInter}, {kInter, kRateUs}, {kOffer}, {kInter, kRateUs}, {kInter}, {kOffer}}},
        // Same period: rating is due only with the offer, so never shows.
        WonLevelCase{"SamePeriod", 5, 5, 0, Shown{{kInter}, {kInter}, {kInter}, {kInter}, {kOffer}}},
        // One earlier request: request 3 is not due when level 2's offer is.
        WonLevelCase{"OfferAfterAnEarlierRequest", 0, 2, 1,
                     Shown{{}, {kInter, kOffer}, {}, {kInter, kOffer}}},
        WonLevelCase{"RateUsAndOfferAfterAnEarlierRequest", 3, 2, 1,
                     Shown{{}, {kInter, kOffer}, {kRateUs}, {kInter, kOffer}, {}, {kInter, kOffer}}}),
    [](const ::testing::TestParamInfo<WonLevelCase>& info) { return std::string(info.param.name); });

// The placeholder runs both callbacks before ShowRewardedAd returns, with the reward ahead of the
// close.
TEST_F(CorvoToolKitTest, DisabledAdsServeRewardedAtOnceRewardFirst) {
  Install(Ads(false));
  toolkit().Initilize();
  std::vector<std::string> order;
  toolkit().adManager()->ShowRewardedAd(
      "rv_boost", [&] { order.push_back("completed"); }, [&] { order.push_back("closed"); });
  EXPECT_EQ(order, (std::vector<std::string>{"completed", "closed"}));
}

TEST_F(CorvoToolKitTest, SetInstanceNeverReplacesTheFacade) {
  CorvoToolKit& existing = toolkit();
  CorvoGamesLoger::Capture capture;
  // The first call of toolkit() has already made an instance, so this one is turned down with an
  // error and the existing one stays.
  CorvoToolKit::SetInstance(std::make_unique<CorvoToolKit>());
  EXPECT_EQ(&toolkit(), &existing);
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"General SDK Instance already exists"});

  // After the reset there is no instance, so the next one offered is taken as it is.
  CorvoToolKit::ResetForTests();
  auto fresh = std::make_unique<CorvoToolKit>();
  CorvoToolKit* freshAddress = fresh.get();
  CorvoToolKit::SetInstance(std::move(fresh));
  EXPECT_EQ(&toolkit(), freshAddress);
}

// Errors that are not about the settings (an outside service missing at
// different steps) also end in a working toolkit on placeholders: one error
// naming the cause, the first offer shown once, level events counted, and
// nothing left registered by the parts that were taken down.
TEST_F(CorvoToolKitTest, AnyStartUpErrorStartsOverOnPlaceholders) {
  struct Case {
    const char* name;
    OutsideServices services;
    const char* cause;
  };
  // Each case leaves out one service, so start-up breaks at a different step and has different
  // parts to take down.
  const Case cases[] = {
      {"no ad network", {nullptr, &sandbox_.gameAnalytics, &sandbox_.attribution, &sandbox_.platformAnalytics},
       "no ad mediation service is installed"},
      {"no game analytics", {&sandbox_.adMediation, nullptr, &sandbox_.attribution, &sandbox_.platformAnalytics},
       "no game analytics service is installed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The facade is reset before the hub, so its parts unregister while the hub they joined is
    // still there.
    CorvoToolKit::ResetForTests();
    EventsObserver::ResetForTests();
    Install(Ads(true));
    // Taken before start-up, so the later comparison shows exactly what this run left behind at
    // the ad network.
    const int adSubscriptionsBefore = sandbox_.adMediation.TotalSubscriptionCount();
    Services::Install(c.services);
    CorvoGamesLoger::Capture capture;
    log::Capture engineLog;
    int firstOfferClosed = 0;
    toolkit().Initilize([&] { ++firstOfferClosed; });

    // Stops here unless there is exactly one error, because the next check reads the first line.
    ASSERT_EQ(engineLog.CountAt(log::Level::Error), 1);
    EXPECT_NE(engineLog.Lines().front().second.find(c.cause), std::string::npos) << engineLog.Lines().front().second;
    EXPECT_EQ(firstOfferClosed, 1);
    ASSERT_NE(toolkit().adManager(), nullptr);
    // The pointer cast gives null for any other type, so this proves that the placeholder stands
    // behind the ad manager.
    EXPECT_NE(dynamic_cast<DummyAdsImplementation*>(&toolkit().adManager()->rewardedSystem()), nullptr);
    EXPECT_EQ(sandbox_.adMediation.TotalSubscriptionCount(), adSubscriptionsBefore)
        << "a taken-down part left a subscription with the ad network";
    EXPECT_TRUE(sandbox_.gameAnalytics.remoteConfigListeners.empty());
    // A working ad adapter would make this 2 through its reload handler, so 1 also shows that the
    // adapter has left the hub.
    EXPECT_EQ(EventsObserver::Instance().ActionCount("RewardedHiden"), 1) << "the limiter only";
    for (int level = 1; level <= 3; ++level) PlayLevel(level, true);
    // The level reaches the limiter only over the hub's Start event, so 3 shows that the rebuilt
    // analytics publishes and the rebuilt limiter listens.
    EXPECT_EQ(toolkit().adManager()->adsLimiter().curLevel(), 3);
    EXPECT_FALSE(HasWasntAdded(capture.Errors()));
    // The full set is put back, because the fixture is shared by the cases and outlives them.
    Services::Install({&sandbox_.adMediation, &sandbox_.gameAnalytics, &sandbox_.attribution,
                       &sandbox_.platformAnalytics});
  }
}

// Start-up with settings it cannot use still ends with working managers on
// placeholder adverts.
struct BrokenCase {
  const char* name;
  bool adsEnabled;
  bool assetMissing;  // else the key list is encrypted under another key
};

class CorvoToolKitBrokenSettingsTest : public CorvoToolKitTest,
                                       public ::testing::WithParamInterface<BrokenCase> {
 protected:
  // The resource root belongs to the shared default host, so it is put back for later tests. This
  // body runs before emptyAssets_ is destroyed, so the host does not keep pointing at the deleted
  // folder.
  ~CorvoToolKitBrokenSettingsTest() override { StandaloneHost::Default().SetResourceRoot({}); }
  redline::testing::TempDir emptyAssets_;
};

// Whatever is wrong with the settings, start-up logs a single error, gives the first offer once
// and leaves managers that work. The second half plays adverts and levels to prove that the
// placeholders are connected to the hub.
TEST_P(CorvoToolKitBrokenSettingsTest, FallsBackToPlaceholdersAndLogsTheCause) {
  const BrokenCase& c = GetParam();
  if (c.assetMissing) {
    StandaloneHost::Default().SetResourceRoot(emptyAssets_.path());
  } else {
    // Differs from the cipher the toolkit decrypts with, so the asset loads but its key list
    // cannot be read.
    Encryption::CipherSettings otherCipher{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "1234567890123456"};
    Keys keys;
    for (const auto& [name, key] : ToolkitSandbox::StandardKeys()) keys.keys.emplace_back(name, key);
    ToolkitSandbox::InstallSettings(Ads(c.adsEnabled), {}, {},
                                    Encryption::AESEncryption(KeyListJson(keys), otherCipher));
  }

  CorvoGamesLoger::Capture capture;
  log::Capture engineLog;
  int firstOfferClosed = 0;
  toolkit().Initilize([&] { ++firstOfferClosed; });

  ASSERT_EQ(engineLog.CountAt(log::Level::Error), 1);
  const std::string& error = engineLog.Lines().front().second;
  EXPECT_NE(error.find("[SDK]"), std::string::npos) << error;
  if (c.assetMissing) {
    EXPECT_NE(error.find("SdkKeySettings"), std::string::npos) << error;
  }
  // The error has to name the cause without giving away a key, so each line written during
  // start-up is searched for each of the keys.
  for (const auto& [name, key] : ToolkitSandbox::StandardKeys())
    for (const auto& line : engineLog.Lines())
      EXPECT_EQ(line.second.find(key), std::string::npos) << line.second;
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  EXPECT_EQ(firstOfferClosed, 1);

  // Placeholder adverts: rewarded at once, and their close reaches the hub.
  ASSERT_NE(toolkit().adManager(), nullptr);
  // Joins the hub as one more subscriber, with the address of the list as owner. It shows that
  // RewardedHiden is raised only after the game's own close callback has run.
  std::vector<std::string> order;
  EventsObserver::Instance().RegisterAction(
      "RewardedHiden", HubAction::Make(&order, "hiden", [&](const std::string&, const EventValue&) {
        order.push_back("hiden");
      }));
  toolkit().adManager()->ShowRewardedAd(
      "rv_boost", [&] { order.push_back("completed"); }, [&] { order.push_back("closed"); });
  EXPECT_EQ(order, (std::vector<std::string>{"completed", "closed", "hiden"}));
  EXPECT_EQ(EventsObserver::Instance().ActionCount("InterstitialHiden"), 1) << "the limiter only";

  // Placeholder analytics: level reports still reach the hub, so pacing,
  // rating and offers keep counting, but nothing goes to the service.
  const EventsObserver& hub = EventsObserver::Instance();
  for (const char* name : {"Start", "Win", "Fail"}) EXPECT_TRUE(hub.HasEvent(name)) << name;
  // Drops what start-up and the advert logged, so the checks below see just the level reports.
  capture.Clear();
  // Odd levels are lost and even ones won, three of each. Rating and offers both reach 6, which
  // shows that they count lost levels as well.
  for (int level = 1; level <= 6; ++level) PlayLevel(level, level % 2 == 0);
  EXPECT_EQ(toolkit().adManager()->adsLimiter().curLevel(), 6);
  EXPECT_EQ(toolkit().rateUsManager()->playedLvls(), 6);
  EXPECT_EQ(toolkit().subscriptionManager()->curLevel(), 6);
  EXPECT_FALSE(HasWasntAdded(capture.Errors()));
  EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
  // The placeholder analytics logs its reports and raises hub events, but no progress report may
  // reach the service.
  EXPECT_TRUE(sandbox_.gameAnalytics.progressions.empty());
  const std::vector<std::string> logs = capture.Logs();
  EXPECT_NE(
      std::find(logs.begin(), logs.end(),
                "[DummyDesignEvent] LevelStart with level = 6 cycleNumber = 0 levelIndex = 6 LevelType = "
                "Regular"),
      logs.end());
}

// MissingAsset installs no settings, so its adsEnabled value is not used. The other two show that
// an unreadable key list leads to placeholders whether or not adverts are enabled.
INSTANTIATE_TEST_SUITE_P(Cases, CorvoToolKitBrokenSettingsTest,
                         ::testing::Values(BrokenCase{"KeyListAdsEnabled", true, false},
                                           BrokenCase{"KeyListAdsDisabled", false, false},
                                           BrokenCase{"MissingAsset", true, true}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace redline::toolkit
