/*
 * Checks the ad adapter and its start-up step against a fake mediation service, with no real ads
 * SDK involved. Start-up reads the encrypted key list, passes consent and keys to the service and
 * forwards the service's callbacks to the process-wide events hub; the adapter then requests,
 * shows and reloads adverts and listens on that hub. A test plays the service by firing events on
 * the fake, then compares the calls the fake recorded, the log and the callback counters. The
 * rewarded tests also compare handler and subscription counts before and after a show, so a
 * leftover registration fails them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "adapters/apploving_ads.h"
#include "adapters/apploving_init.h"
#include "host/toolkit_log.h"
#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "settings/encryption.h"
#include "tests/support/temp_dir.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/host/standalone_host.h"
#include "toolkit/settings/keys.h"
#include "toolkit/settings/sdk_settings.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;
using AdEvent = IAdMediationService::AdEvent;
using Loads = std::vector<std::pair<std::string, std::string>>;

// Base fixture: settings with readable keys are installed before each test body, but start-up is
// left to the test, so a test can swap the settings first or look at start-up itself.
class AppLovingTest : public ::testing::Test {
 protected:
  AppLovingTest() {
    ToolkitSandbox::InstallSettings(AdsSettings{}, {}, {},
                                    ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
  }

  // The ad network start-up, then the adapter, as the toolkit start-up does.
  ApplovingAds& StartAds() {
    // Start-up must come first: it publishes the hub events, such as RewardedHiden, on which the
    // adapter keeps its reload handler.
    init_.Initilize();
    ads_ = std::make_unique<ApplovingAds>();
    // The adapter reports nothing as available while this flag is false, so it is set by hand here
    // instead of waiting for the SDK-initialised callback.
    ads().initialized = true;
    // Start-up has already requested one advert of each kind; dropping those records lets a test
    // compare the exact list of later requests.
    ads().loads.clear();
    return *ads_;
  }
  testing::FakeAdMediationService& ads() { return sandbox_.adMediation; }
  // Readiness is not used up by a show: the rewarded fixture marks its unit once, and two shows in
  // a row both reach the service.
  void MakeReady(const std::string& unit) { ads().readyUnits.insert(unit); }

  // Declared first and so destroyed last: the adapter and the start-up object go while the fake
  // service inside the sandbox still exists.
  ToolkitSandbox sandbox_;
  ApplovingInit init_;
  std::unique_ptr<ApplovingAds> ads_;
};

TEST_F(AppLovingTest, StartUpPublishesEveryAdEvent) {
  CorvoGamesLoger::Capture capture;
  init_.Initilize();
  const EventsObserver& hub = EventsObserver::Instance();
  for (const char* name : {"InterstitialShown", "InterstitialHiden", "InterstitialClicked", "RewardedShown",
                           "RewardedHiden", "RewardedClicked"})
    EXPECT_TRUE(hub.HasEvent(name)) << name;
  // These events carry two values after the ad unit instead of one, so the hub keeps them apart
  // and they are looked up, and registered with HubAction2, separately.
  for (const char* name : {"InterstitialFailed", "RewardedFailed", "RewardedRewardRecieved"})
    EXPECT_TRUE(hub.HasEvent2(name)) << name;
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(AppLovingTest, StartUpRecordsConsentAndStartsTheSdkWithTheKeys) {
  AdsSettings settings;
  settings.AgeRestrictedUser = true;
  settings.DoNotSell = false;
  // Replaces the settings installed by the fixture's constructor; it has to happen before
  // start-up, which reads the flags and keys.
  ToolkitSandbox::InstallSettings(settings, {}, {},
                                  ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
  init_.Initilize();
  EXPECT_EQ(sandbox_.store.store().GetInt("AcceptedConcent"), 1);
  EXPECT_TRUE(ads().hasUserConsent);
  EXPECT_TRUE(ads().ageRestrictedUser);
  EXPECT_FALSE(ads().doNotSell);
  EXPECT_EQ(ads().sdkKey, "max-sdk");
  EXPECT_EQ(ads().initializeCalls, 1);
  // The order is part of the check: start-up asks for rewarded, interstitial, banner, while the
  // SDK-initialised callback asks for interstitial before rewarded.
  EXPECT_EQ(ads().loads,
            (Loads{{"rewarded", "rewarded-unit"}, {"inter", "inter-unit"}, {"banner", "banner-unit"}}));
}

TEST_F(AppLovingTest, SdkInitialisedLoadsAgainAndShowsTheBanner) {
  init_.Initilize();
  // Without this the three start-up requests would stand in front of the two that the callback
  // makes.
  ads().loads.clear();
  log::Capture engineLog;
  CorvoGamesLoger::Capture capture;
  ads().FireSdkInitialized();
  EXPECT_TRUE(engineLog.Contains("MAX SDK Initialized"));
  EXPECT_EQ(ads().loads, (Loads{{"inter", "inter-unit"}, {"rewarded", "rewarded-unit"}}));
  // The callback does not load the banner again; it creates, colours and shows it, in that order.
  EXPECT_EQ(ads().bannerCalls, (std::vector<std::string>{"create banner-unit bottom", "colour banner-unit",
                                                         "show banner-unit"}));
  EXPECT_EQ(ads().bannerColor, (BannerColor{0, 0, 0, 1}));
  // Ad unit ids are identifiers every ad request carries, not credentials.
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{"Initialize Inter with ad unit = inter-unit",
                                                      "Initialize Rewarded Ad with ad unit = rewarded-unit",
                                                      "Initialize Banner with ad unit = banner-unit"}));
}

// After start-up released the settings asset, the SDK-initialised callback
// and the banner calls read it again; a lookup that fails there is logged
// and the step skipped, without the exception reaching the service.
struct LostSettingsCase {
  const char* name;
  bool assetMissing;  // else the key list is encrypted under another key
};

class AppLovingLostSettingsTest : public AppLovingTest,
                                  public ::testing::WithParamInterface<LostSettingsCase> {
 protected:
  // The default host outlives the test, so its resource root is put back for later tests. This
  // body runs before emptyAssets_ is destroyed, so the root no longer points at the directory when
  // that is deleted.
  ~AppLovingLostSettingsTest() override { StandaloneHost::Default().SetResourceRoot({}); }
  void LoseSettings() {
    if (GetParam().assetMissing) {
      // Both steps are needed: dropping the instance forces the next lookup to read the asset
      // again, and the empty directory makes that read find nothing.
      SDKSettings::SetInstance(nullptr);
      StandaloneHost::Default().SetResourceRoot(emptyAssets_.path());
      return;
    }
    Keys keys;
    // Names and values stay the standard ones, so the cipher is the one thing that differs and
    // decryption is what fails.
    for (const auto& [name, key] : ToolkitSandbox::StandardKeys()) keys.keys.emplace_back(name, key);
    // The strings are 32 and 16 characters long, the sizes of an AES-256 key and an AES block, so
    // the list encrypts normally and the failure comes at the later lookup.
    Encryption::CipherSettings otherCipher{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "1234567890123456"};
    ToolkitSandbox::InstallSettings(AdsSettings{}, {}, {},
                                    Encryption::AESEncryption(KeyListJson(keys), otherCipher));
  }
  redline::testing::TempDir emptyAssets_;
};

TEST_P(AppLovingLostSettingsTest, FailedKeyLookupsAreLoggedNotThrown) {
  // Start-up runs with good settings, so the service callback is in place; only the lookups after
  // it fail.
  init_.Initilize();
  ads().loads.clear();
  LoseSettings();

  const std::pair<const char*, std::function<void()>> steps[] = {
      {"sdk initialised", [&] { ads().FireSdkInitialized(); }},
      {"show banner", [&] { init_.ShowBanner(); }},
      {"hide banner", [&] { init_.HideBanner(); }},
  };
  for (const auto& [step, run] : steps) {
    // A new capture for each step, so that the count of exactly one error belongs to that step
    // alone.
    log::Capture engineLog;
    EXPECT_NO_THROW(run()) << step;
    ASSERT_EQ(engineLog.CountAt(log::Level::Error), 1) << step;
    for (const auto& [level, line] : engineLog.Lines()) {
      if (level != log::Level::Error) continue;
      // rfind with position 0 can match only at the start of the line, which makes this a prefix
      // test.
      EXPECT_EQ(line.rfind("[SDK] ", 0), 0u) << line;
      // The error may say that a lookup failed, but it must not contain the value of any key.
      for (const auto& [name, key] : ToolkitSandbox::StandardKeys())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
  }
  // The lookup fails before the service is called, so no request with an empty or stale unit goes
  // out.
  EXPECT_TRUE(ads().loads.empty());
  EXPECT_TRUE(ads().bannerCalls.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AppLovingLostSettingsTest,
                         ::testing::Values(LostSettingsCase{"MissingAsset", true},
                                           LostSettingsCase{"UndecryptableKeyList", false}),
                         [](const ::testing::TestParamInfo<LostSettingsCase>& info) {
                           // Becomes the last part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(AppLovingTest, ServiceCallbacksFireTheHubEvents) {
  init_.Initilize();
  std::vector<std::string> seen;
  EventsObserver& hub = EventsObserver::Instance();
  hub.RegisterAction("InterstitialHiden",
                     HubAction::Make(&seen, "hiden", [&](const std::string& unit, const EventValue& v) {
                       // Reading the network name checks that the payload arrives as an AdInfo
                       // with its fields intact, not just that the event fired.
                       seen.push_back("hiden " + unit + " " + std::get<AdInfo>(v).networkName);
                     }));
  hub.RegisterAction(
      "RewardedRewardRecieved",
      HubAction2::Make(
          &seen, "reward", [&](const std::string& unit, const EventValue& reward, const EventValue&) {
            seen.push_back("reward " + unit + " " + std::to_string(std::get<AdReward>(reward).amount));
          }));
  ads().Fire(AdEvent::InterstitialHidden, "inter-unit", AdInfo{"inter-unit", "INTER", "net", "p", 0.0});
  ads().FireRewardReceived("rewarded-unit", {"coins", 5});
  EXPECT_EQ(seen, (std::vector<std::string>{"hiden inter-unit net", "reward rewarded-unit 5"}));
}

TEST_F(AppLovingTest, InterstitialShowsOnlyWhenReady) {
  ApplovingAds& adapter = StartAds();
  CorvoGamesLoger::Capture capture;
  // Nothing is ready yet, so this call is only logged, as "ShownInter False", and its placement
  // never reaches the service.
  adapter.ShowInterstitial("return_to_menu");
  MakeReady("inter-unit");
  adapter.ShowInterstitial("open_tuning_menu");
  EXPECT_EQ(ads().shows, (Loads{{"inter inter-unit", "open_tuning_menu"}}));
  EXPECT_EQ(capture.Logs(), (std::vector<std::string>{"ShownInter False", "ShownInter True"}));
}

TEST_F(AppLovingTest, AvailabilityNeedsAnInitialisedServiceAndAReadyUnit) {
  ApplovingAds& adapter = StartAds();
  MakeReady("rewarded-unit");
  EXPECT_TRUE(adapter.IsAdAvaliable(AdTypes::Rewarded));
  EXPECT_FALSE(adapter.IsAdAvaliable(AdTypes::Interstitial));
  // The banner counts as unavailable here even though IsBannerReady says true on the next line: no
  // banner unit was marked ready, and that method needs only the initialised service.
  EXPECT_FALSE(adapter.IsAdAvaliable(AdTypes::Banner));
  EXPECT_TRUE(adapter.IsBannerReady());
  // The rewarded unit stays marked ready, so the two answers below turn false because of this flag
  // alone.
  ads().initialized = false;
  EXPECT_FALSE(adapter.IsAdAvaliable(AdTypes::Rewarded));
  EXPECT_FALSE(adapter.IsBannerReady());
}

TEST_F(AppLovingTest, EveryCloseAndFailedDisplayRequestsANewAdvert) {
  StartAds();
  ads().Fire(AdEvent::InterstitialHidden, "inter-unit");
  ads().FireInterstitialDisplayFailed("inter-unit");
  ads().Fire(AdEvent::RewardedHidden, "rewarded-unit");
  ads().FireRewardedDisplayFailed("rewarded-unit");
  EXPECT_EQ(ads().loads, (Loads{{"inter", "inter-unit"},
                                {"inter", "inter-unit"},
                                {"rewarded", "rewarded-unit"},
                                {"rewarded", "rewarded-unit"}}));
}

// Starts with a running adapter and one rewarded unit ready, and counts how often the game's two
// callbacks run over the whole test.
class AppLovingRewardedTest : public AppLovingTest {
 protected:
  AppLovingRewardedTest() {
    StartAds();
    MakeReady("rewarded-unit");
  }
  void Show(const std::string& placement) {
    ads_->ShowRewarded(
        placement, [this] { ++completed; }, [this] { ++closed; });
  }
  void Close() { ads().Fire(AdEvent::RewardedHidden, "rewarded-unit"); }
  void Reward() { ads().FireRewardReceived("rewarded-unit"); }
  // Includes the adapter's permanent reload handler, so the count is 1 with no advert open and 2
  // during a show.
  int CloseHandlers() const { return EventsObserver::Instance().ActionCount("RewardedHiden"); }

  int completed = 0;
  int closed = 0;
};

TEST_F(AppLovingRewardedTest, TwoAdvertsInARowEachCloseOnceAndLeaveNoHandlers) {
  const int handlersBefore = CloseHandlers();
  const int rewardSubscriptionsBefore = ads().RewardSubscriptionCount();

  // One request adds one close handler, 1 to 2, and the close takes it away again. If it stayed,
  // the second advert's close would run the first one's callback too and closed would end at 3.
  Show("roulette_money");
  EXPECT_EQ(CloseHandlers(), handlersBefore + 1);
  Reward();
  Close();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(CloseHandlers(), handlersBefore);

  Show("rv_boost");
  Reward();
  Close();
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(CloseHandlers(), handlersBefore);
  EXPECT_EQ(ads().RewardSubscriptionCount(), rewardSubscriptionsBefore);
  EXPECT_EQ(ads().shows,
            (Loads{{"rewarded rewarded-unit", "roulette_money"}, {"rewarded rewarded-unit", "rv_boost"}}));
}

TEST_F(AppLovingRewardedTest, ClosedWithoutRewardRunsOnlyTheCloseCallback) {
  Show("free_upgrade_rv");
  Close();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(AppLovingRewardedTest, EachCallbackRunsAtMostOnce) {
  Show("free_upgrade_rv");
  Reward();
  // The advert is still open here, so the second reward is dropped because the first was already
  // passed on, not because the show has ended.
  Reward();
  Close();
  Close();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(AppLovingRewardedTest, RewardReportedAfterTheCloseIsNotPassedOn) {
  Show("roulette_money");
  Close();
  Reward();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(closed, 1);
}

// Every request ends exactly once with its close callback, however it goes;
// the reward comes at most once, only while the advert is open. Afterwards
// the adapter holds no close handler and no reward subscription for it.
struct RewardedEnding {
  const char* name;
  bool ready;
  std::vector<const char*> events;  // what the service reports after the request
  int completed;
  // True for a failed display as well: the service did receive the show call. It is false only
  // when no unit was ready and the adapter never asked.
  bool shownByTheService;
};

class AppLovingRewardedEndingTest : public AppLovingRewardedTest,
                                    public ::testing::WithParamInterface<RewardedEnding> {};

TEST_P(AppLovingRewardedEndingTest, EndsOnceWithItsCloseCallback) {
  const RewardedEnding& c = GetParam();
  // The base fixture's constructor has already marked the rewarded unit ready, so the not-ready
  // case has to undo that.
  if (!c.ready) ads().readyUnits.clear();
  const int handlersBefore = CloseHandlers();
  const int rewardSubscriptionsBefore = ads().RewardSubscriptionCount();
  Show("rv_boost");
  // Copying each name into a std::string makes the comparisons below compare text; two const char
  // pointers would compare addresses.
  for (const std::string event : c.events) {
    if (event == "reward") Reward();
    if (event == "close") Close();
    if (event == "failed") ads().FireRewardedDisplayFailed("rewarded-unit");
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(completed, c.completed);
  EXPECT_EQ(ads().shows.size(), c.shownByTheService ? 1u : 0u);
  EXPECT_EQ(CloseHandlers(), handlersBefore);
  EXPECT_EQ(ads().RewardSubscriptionCount(), rewardSubscriptionsBefore);

  // The adapter takes the next request as if nothing had happened.
  MakeReady("rewarded-unit");
  Show("roulette_money");
  Reward();
  Close();
  EXPECT_EQ(closed, 2);
  // The counters run on from the first request: "closed_early" goes from 0 to 1 completed and
  // "rewarded" from 1 to 2, while closed goes from 1 to 2 in each case.
  EXPECT_EQ(completed, c.completed + 1);
}

// In the last case the failure ends the request with closed at 1; the reward and close that follow
// find no open show, so completed stays 0 and closed stays 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppLovingRewardedEndingTest,
    ::testing::Values(RewardedEnding{"rewarded", true, {"reward", "close"}, 1, true},
                      RewardedEnding{"reward_twice_close_twice", true, {"reward", "reward", "close", "close"}, 1, true},
                      RewardedEnding{"closed_early", true, {"close"}, 0, true},
                      RewardedEnding{"reward_after_the_close", true, {"close", "reward"}, 0, true},
                      RewardedEnding{"nothing_ready", false, {"reward", "close"}, 0, false},
                      RewardedEnding{"display_failed", true, {"failed"}, 0, true},
                      RewardedEnding{"display_failed_then_late_events", true, {"failed", "reward", "close"}, 0,
                                     true}),
    [](const ::testing::TestParamInfo<RewardedEnding>& info) { return std::string(info.param.name); });

TEST_F(AppLovingRewardedTest, NotReadyEndsTheRequestInsideTheCall) {
  ads().readyUnits.clear();
  Show("rv_boost");
  EXPECT_EQ(closed, 1) << "the close callback must run before ShowRewarded returns";
}

// A second request while one is on screen is refused at once and leaves the
// first one's callbacks alone, even when a display failure follows.
TEST_F(AppLovingRewardedTest, RequestWhileOneIsOnScreenIsRefusedWithoutTouchingIt) {
  // The first advert gets its own counters, so the fixture's completed and closed describe only
  // the refused request.
  int firstCompleted = 0;
  int firstClosed = 0;
  ads_->ShowRewarded(
      "roulette_money", [&] { ++firstCompleted; }, [&] { ++firstClosed; });
  Show("rv_boost");
  EXPECT_EQ(closed, 1) << "the refused request ends at once";
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(ads().shows, (Loads{{"rewarded rewarded-unit", "roulette_money"}}))
      << "a refused request reached the service";

  Reward();
  Close();
  EXPECT_EQ(firstCompleted, 1) << "the player who watched the first advert got nothing";
  EXPECT_EQ(firstClosed, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(CloseHandlers(), 1) << "only the reload handler is left";
  EXPECT_EQ(ads().RewardSubscriptionCount(), 1) << "only the start-up's reward forwarding is left";
}

TEST_F(AppLovingRewardedTest, DestroyingTheAdapterEndsTheRewardSubscriptionOfAnOpenShow) {
  const int rewardSubscriptionsBefore = ads().RewardSubscriptionCount();
  const int handlersBefore = CloseHandlers();
  Show("roulette_money");
  EXPECT_EQ(ads().RewardSubscriptionCount(), rewardSubscriptionsBefore + 1);
  ads_.reset();
  EXPECT_EQ(ads().RewardSubscriptionCount(), rewardSubscriptionsBefore);
  // Measured from before the show: the count goes 1, 2 during the show, then 0, so the show's own
  // close handler is gone along with the reload handler.
  EXPECT_EQ(CloseHandlers(), handlersBefore - 1) << "only the adapter's reload handler went with it";
  Reward();
  Close();
  ads().FireRewardedDisplayFailed("rewarded-unit");
  // Both counters only ever go up, so a sum of 0 means that neither callback ran for the late
  // events.
  EXPECT_EQ(completed + closed, 0);
}

// A game callback that throws is logged with its cause; the adapter still
// ends the show, and the hub's other close handlers (the pacing cooldown
// among them) still run.
TEST_F(AppLovingRewardedTest, ThrowingGameCallbacksDoNotSkipTheBookkeeping) {
  const int handlersBefore = CloseHandlers();
  const int rewardSubscriptionsBefore = ads().RewardSubscriptionCount();
  log::Capture capture;
  ads_->ShowRewarded(
      "rv_boost", [] { throw std::runtime_error("reward exploded"); },
      [] { throw std::runtime_error("close exploded"); });
  // Registered after the show's close handler, so it runs after it.
  int laterHandlers = 0;
  // Kept in a variable because RemoveAction below needs the same action again.
  const HubAction later =
      HubAction::Make(this, "after", [&](const std::string&, const EventValue&) { ++laterHandlers; });
  EventsObserver::Instance().RegisterAction("RewardedHiden", later);
  Reward();
  Close();
  EXPECT_TRUE(capture.Contains("reward exploded"));
  EXPECT_TRUE(capture.Contains("close exploded"));
  EXPECT_EQ(laterHandlers, 1);
  // Taken off before the count is compared, since it would add one, and before the last Close,
  // which would otherwise run it again.
  EventsObserver::Instance().RemoveAction("RewardedHiden", later);
  EXPECT_EQ(CloseHandlers(), handlersBefore) << "the show's close handler stayed";
  EXPECT_EQ(ads().RewardSubscriptionCount(), rewardSubscriptionsBefore);

  Show("roulette_money");
  Close();
  EXPECT_EQ(closed, 1) << "the adapter still takes requests";
}

}  // namespace
}  // namespace redline::toolkit
