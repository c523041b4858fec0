/*
 * Checks the pacing rules that decide when an interstitial may show. The limiter is driven through
 * hub events (level started, advert closed), a fake clock, stored play time and scripted remote
 * values. An interstitial needs both an open gate, by level or by play time, and a finished
 * cooldown, so each test sets one of them wide open to watch the other. Remote values are read
 * when the limiter is built and again on each config update, so they must be scripted before
 * either.
 */
#include "ads/ads_limiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"
#include "tests/toolkit/fakes/recording_implementations.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"

namespace redline::toolkit {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedRemoteConfig;
using testing::ToolkitSandbox;

// Holds the publisher side of the three hub events the limiter listens to, so a test raises them
// directly without an ad network or analytics.
class AdsLimiterTest : public ::testing::Test {
 protected:
  // The events are added before a limiter exists, since it subscribes while being built. The
  // sandbox is declared ahead of the actions and so is set up before them.
  AdsLimiterTest()
      : interHiden_(EventsObserver::Instance().AddEvent("InterstitialHiden")),
        rewardedHiden_(EventsObserver::Instance().AddEvent("RewardedHiden")),
        start_(EventsObserver::Instance().AddEvent("Start")) {}

  // Start-up time is taken from the fake clock here, so advances made before this call do not
  // count. The reference is good until the next Make or reset.
  AdsLimiter& Make(const AdsSettings& settings) {
    limiter_ = std::make_unique<AdsLimiter>(remote_, settings);
    return *limiter_;
  }
  // Sends the level as text; the limiter takes a plain int as well.
  void StartLevel(int level) { start_("LevelStart", std::to_string(level)); }
  // The cooldown runs from the fake clock's time at this call, and the kind of advert closed picks
  // which of the two cooldowns applies.
  void CloseInterstitial() { interHiden_("inter-unit", AdInfo{}); }
  void CloseRewarded() { rewardedHiden_("rewarded-unit", AdInfo{}); }

  ToolkitSandbox sandbox_;
  ScriptedRemoteConfig remote_;
  HubAction interHiden_, rewardedHiden_, start_;
  std::unique_ptr<AdsLimiter> limiter_;
};

// Leaves both cooldowns at their default of 30 s, so a test of the gate must also let enough time
// pass.
AdsSettings LevelGate(int minLevel) {
  AdsSettings settings;
  settings.useMinLevels = true;
  settings.minLevelToShowAd = minLevel;
  return settings;
}

TEST_F(AdsLimiterTest, LevelGateOpensAtTheMinimumLevelStarted) {
  AdsLimiter& limiter = Make(LevelGate(2));
  // Start-up stands 30 s after an imagined close, so 5 s more make 35 and clear the 30 s cooldown.
  // From here on the level alone decides.
  sandbox_.clock.Advance(5s);
  EXPECT_FALSE(limiter.CanShowInter()) << "no level started yet";
  StartLevel(1);
  EXPECT_FALSE(limiter.CanShowInter());
  StartLevel(2);
  EXPECT_TRUE(limiter.CanShowInter());
  EXPECT_FALSE(sandbox_.store.store().HasKey("playedTime")) << "the level gate never credits play time";
}

TEST_F(AdsLimiterTest, PlayTimeGateAddsThisRunToTheStoredTotal) {
  // Stored before the limiter is built, as if left by an earlier run. The gate is inclusive:
  // exactly 120 opens it, unlike the cooldown, which needs strictly more.
  sandbox_.store.store().SetInt("playedTime", 100);
  AdsSettings settings;
  settings.useMinLevels = false;
  settings.minPlaytimeToShowAd = 120;
  AdsLimiter& limiter = Make(settings);

  sandbox_.clock.Advance(20s);
  EXPECT_TRUE(limiter.CanShowInter()) << "100 + 20 >= 120";
  EXPECT_EQ(sandbox_.store.store().GetInt("playedTime"), 120);
}

// Asking CanShowInter also credits the time since the last reading, in whole seconds. 19.9 s adds
// 19 and gives 119, the next 0.9 s adds 0, and 1 s more adds 1 and reaches 120. How often the
// limiter is asked therefore affects the total.
TEST_F(AdsLimiterTest, PlayTimeDropsTheFractionAtEachReading) {
  sandbox_.store.store().SetInt("playedTime", 100);
  AdsSettings settings;
  settings.useMinLevels = false;
  settings.minPlaytimeToShowAd = 120;
  AdsLimiter& limiter = Make(settings);

  sandbox_.clock.Advance(19900ms);
  EXPECT_FALSE(limiter.CanShowInter());
  EXPECT_EQ(sandbox_.store.store().GetInt("playedTime"), 119);
  sandbox_.clock.Advance(900ms);  // 20.8 s in all, but each reading dropped its fraction
  EXPECT_FALSE(limiter.CanShowInter());
  EXPECT_EQ(sandbox_.store.store().GetInt("playedTime"), 119);
  sandbox_.clock.Advance(1s);
  EXPECT_TRUE(limiter.CanShowInter());
  EXPECT_EQ(sandbox_.store.store().GetInt("playedTime"), 120);
}

// None leaves the limiter with just its start-up time, which falls under the interstitial
// cooldown.
enum class LastClosed { None, Interstitial, Rewarded };

// One wait measured against one cooldown. The expected answer holds for both IsInterOffCD and
// CanShowInter.
struct CooldownCase {
  const char* name;
  int interCooldown;
  int rewardedCooldown;
  LastClosed closed;
  std::chrono::milliseconds wait;
  bool allowed;
};

class AdsLimiterCooldownTest : public AdsLimiterTest, public ::testing::WithParamInterface<CooldownCase> {};

// Seconds are cut to whole ones and must exceed the cooldown: 30.9 s counts as 30, which is not
// more than 30, while 31 s is. After start-up with a cooldown of 60, 30.9 s makes 30 + 30.9, cut
// to 60 and refused, and 31 s makes 61.
TEST_P(AdsLimiterCooldownTest, CooldownNeedsStrictlyMoreWholeSeconds) {
  const CooldownCase& c = GetParam();
  // A minimum level of 0 is met with no level started, so the two answers checked below can differ
  // only through the cooldown.
  AdsSettings settings = LevelGate(0);
  settings.interstitialCD_aInter = c.interCooldown;
  settings.interstitialCD_aRewarded = c.rewardedCooldown;
  AdsLimiter& limiter = Make(settings);
  if (c.closed == LastClosed::Interstitial) CloseInterstitial();
  if (c.closed == LastClosed::Rewarded) CloseRewarded();

  sandbox_.clock.Advance(c.wait);
  EXPECT_EQ(limiter.IsInterOffCD(), c.allowed);
  EXPECT_EQ(limiter.CanShowInter(), c.allowed);
}

// The case names become part of the test names, which allow only letters, digits and underscores,
// so 30_9s stands for 30.9 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsLimiterCooldownTest,
    ::testing::Values(
        // Start-up counts as an interstitial closed 30 s earlier.
        CooldownCase{"StartUp30At0_9s", 30, 30, LastClosed::None, 900ms, false},
        CooldownCase{"StartUp30At1s", 30, 30, LastClosed::None, 1s, true},
        CooldownCase{"StartUp60At30_9s", 60, 30, LastClosed::None, 30900ms, false},
        CooldownCase{"StartUp60At31s", 60, 30, LastClosed::None, 31s, true},
        CooldownCase{"AfterInterAt30_9s", 30, 30, LastClosed::Interstitial, 30900ms, false},
        CooldownCase{"AfterInterAt31s", 30, 30, LastClosed::Interstitial, 31s, true},
        CooldownCase{"AfterRewardedUsesRewardedCooldownAt30_9s", 60, 30, LastClosed::Rewarded, 30900ms,
                     false},
        CooldownCase{"AfterRewardedUsesRewardedCooldownAt31s", 60, 30, LastClosed::Rewarded, 31s, true},
        CooldownCase{"AfterInterUsesInterCooldown", 60, 30, LastClosed::Interstitial, 31s, false}),
    [](const ::testing::TestParamInfo<CooldownCase>& info) { return std::string(info.param.name); });

// Ten minutes back makes the time since the close negative, which is not more than 30. The moment
// of the close is kept, so going forward again leaves 31 s and opens the gate.
TEST_F(AdsLimiterTest, ClockSetBackwardsKeepsTheCooldownClosed) {
  AdsLimiter& limiter = Make(LevelGate(0));
  CloseInterstitial();
  sandbox_.clock.Advance(-10min);
  EXPECT_FALSE(limiter.CanShowInter());
  sandbox_.clock.Advance(10min + 31s);
  EXPECT_TRUE(limiter.CanShowInter());
}

// A minimum level of 99 and a rewarded advert closed just now would each refuse an interstitial;
// neither touches CanShowRW.
TEST_F(AdsLimiterTest, RewardedAdvertsAreNeverLimited) {
  AdsLimiter& limiter = Make(LevelGate(99));
  CloseRewarded();
  EXPECT_TRUE(limiter.CanShowRW());
}

// An int, or text that reads as one with space around it, sets the level, even to a lower one as
// from 7 to 3. Other text and other value types leave it as it was.
TEST_F(AdsLimiterTest, LevelStartTakesOnlyIntegerValues) {
  AdsLimiter& limiter = Make(LevelGate(2));
  start_("LevelStart", 7);
  EXPECT_EQ(limiter.curLevel(), 7);
  start_("LevelStart", std::string(" 3 "));
  EXPECT_EQ(limiter.curLevel(), 3);
  start_("LevelStart", std::string("four"));
  start_("LevelStart", AdInfo{});
  EXPECT_EQ(limiter.curLevel(), 3);
}

TEST_F(AdsLimiterTest, RegistersOnTheHubAndLeavesItCleanly) {
  EventsObserver& hub = EventsObserver::Instance();
  {
    // Subscribing to an event that was not added would log an error, so an empty list shows that
    // all three were found.
    CorvoGamesLoger::Capture capture;
    Make(AdsSettings{});
    EXPECT_TRUE(capture.Errors().empty());
  }
  EXPECT_EQ(hub.ActionCount("InterstitialHiden"), 1);
  EXPECT_EQ(hub.ActionCount("RewardedHiden"), 1);
  EXPECT_EQ(hub.ActionCount("Start"), 1);
  // Destroying the limiter must take its actions off the hub, or a later event would call into a
  // dead object.
  limiter_.reset();
  EXPECT_EQ(hub.ActionCount("InterstitialHiden"), 0);
  EXPECT_EQ(hub.ActionCount("RewardedHiden"), 0);
  EXPECT_EQ(hub.ActionCount("Start"), 0);
}

// Remote values override the settings key by key.
struct RemoteCase {
  const char* name;
  const char* key;
  const char* value;
  // Expected fields after the override: cd inter, cd rewarded, min level, min play time, use levels.
  int interCooldown = 30;
  // A case lists fields up to the one it changes and the rest keep these values, which must match
  // the defaults of AdsSettings. A case that lists none expects its remote value to be ignored.
  int rewardedCooldown = 30;
  int minLevel = 2;
  int minPlaytime = 120;
  bool useMinLevels = true;
};

class AdsLimiterRemoteTest : public AdsLimiterTest, public ::testing::WithParamInterface<RemoteCase> {};

// All five fields are compared, so a key that wrote to the wrong field would show up too.
TEST_P(AdsLimiterRemoteTest, OverridesOnlyItsOwnField) {
  const RemoteCase& c = GetParam();
  remote_.values[c.key] = c.value;
  AdsLimiter& limiter = Make(AdsSettings{});
  EXPECT_EQ(limiter.interstitialCD_aInter(), c.interCooldown);
  EXPECT_EQ(limiter.interstitialCD_aRewarded(), c.rewardedCooldown);
  EXPECT_EQ(limiter.minLevelToShowAd(), c.minLevel);
  EXPECT_EQ(limiter.minPlaytimeToShowAd(), c.minPlaytime);
  EXPECT_EQ(limiter.useMinLevels(), c.useMinLevels);
}

// Text that is not a whole int keeps the setting: 2147483648 is one above the largest int, so the
// cooldown stays 30. Signs and outer spaces are accepted, and so is -5. For inters_uselvls only 1
// means on, so 2 turns the gate off just as 0 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsLimiterRemoteTest,
    ::testing::Values(RemoteCase{"InterCooldown", "inters_cd", "45", 45},
                      RemoteCase{"RewardedCooldown", "inters_cd_rv", " 12 ", 30, 12},
                      RemoteCase{"MinLevel", "inters_level", "+4", 30, 30, 4},
                      RemoteCase{"MinPlaytime", "inters_cd_afterfirstlaunch", "-5", 30, 30, 2, -5},
                      RemoteCase{"UseLevelsTwoTurnsTheGateOff", "inters_uselvls", "2", 30, 30, 2, 120, false},
                      RemoteCase{"UseLevelsZero", "inters_uselvls", "0", 30, 30, 2, 120, false},
                      RemoteCase{"UseLevelsTrueIsNotAnInteger", "inters_uselvls", "true"},
                      RemoteCase{"Fraction", "inters_cd", "12.5"},
                      RemoteCase{"Separator", "inters_cd", "1,000"},
                      RemoteCase{"TooBig", "inters_cd", "2147483648"}, RemoteCase{"Empty", "inters_cd", ""}),
    [](const ::testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.name); });

// The limiter passes its own setting as the default for each key, written as text, with the bool
// as 0 or 1. A source that hands the default back therefore changes nothing.
TEST_F(AdsLimiterTest, AsksWithTheCurrentValuesAsDefaults) {
  AdsSettings settings;
  settings.interstitialCD_aInter = 61;
  settings.useMinLevels = false;
  Make(settings);
  EXPECT_EQ(remote_.askedDefaults["inters_cd"], "61");
  EXPECT_EQ(remote_.askedDefaults["inters_cd_rv"], "30");
  EXPECT_EQ(remote_.askedDefaults["inters_level"], "2");
  EXPECT_EQ(remote_.askedDefaults["inters_cd_afterfirstlaunch"], "120");
  EXPECT_EQ(remote_.askedDefaults["inters_uselvls"], "0");
}

TEST_F(AdsLimiterTest, RereadsTheValuesOnEveryConfigUpdate) {
  AdsLimiter& limiter = Make(AdsSettings{});
  remote_.values["inters_cd"] = "90";
  remote_.values["inters_uselvls"] = "0";
  remote_.InvokeConfigUpdate();
  EXPECT_EQ(limiter.interstitialCD_aInter(), 90);
  EXPECT_FALSE(limiter.useMinLevels());
  // The update reads the keys afresh, so a gate turned off remotely can be turned on again in the
  // same run.
  remote_.values["inters_uselvls"] = "1";
  remote_.InvokeConfigUpdate();
  EXPECT_TRUE(limiter.useMinLevels());
}

}  // namespace
}  // namespace redline::toolkit
