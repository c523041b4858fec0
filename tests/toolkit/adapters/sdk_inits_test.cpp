/*
 * Checks how the GameAnalytics and AppsFlyer adapters start their services and translate events,
 * using the sandbox's fakes as the record. A start-up test creates a sandbox, installs an
 * encrypted key list, then calls Initilize, in that order, since the adapter reads its keys from
 * the installed settings. With its keys present the service is configured and started; with one
 * empty or absent, an error is logged and the service is left untouched.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "adapters/apps_flyer_design_events.h"
#include "adapters/apps_flyer_init.h"
#include "adapters/game_analytics_ad_events.h"
#include "adapters/game_analytics_init.h"
#include "hub/corvo_games_loger.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;

// Lays the changes over the standard keys by name: an empty map keeps the standard set, and
// {"AF_SdkKey", ""} blanks that one key.
void InstallKeys(std::map<std::string, std::string> changes) {
  std::map<std::string, std::string> keys = ToolkitSandbox::StandardKeys();
  for (const auto& [name, key] : changes) keys[name] = key;
  ToolkitSandbox::InstallSettings(AdsSettings{}, {}, {}, ToolkitSandbox::EncryptedKeyList(keys));
}

// One starting platform list, the list expected after Initilize, and the index in that second list
// where the keys must be set.
struct PlatformCase {
  std::vector<AnalyticsPlatform> before;
  std::vector<AnalyticsPlatform> after;
  std::size_t keysAt;
};

TEST(GameAnalyticsInitTest, SetsTheKeysAtAndroidsPlaceAndStarts) {
  // Android is appended when absent: an empty list gives index 0, and a list holding iOS gives
  // index 1. When Android is already listed, nothing is added and its existing index 1 is used.
  const PlatformCase cases[] = {
      {{}, {AnalyticsPlatform::Android}, 0},
      {{AnalyticsPlatform::IOS}, {AnalyticsPlatform::IOS, AnalyticsPlatform::Android}, 1},
      {{AnalyticsPlatform::IOS, AnalyticsPlatform::Android},
       {AnalyticsPlatform::IOS, AnalyticsPlatform::Android},
       1},
  };
  for (const PlatformCase& c : cases) {
    // A fresh sandbox for each case, so the counts of one below are not carried over from the case
    // before.
    ToolkitSandbox sandbox;
    InstallKeys({});
    sandbox.gameAnalytics.platforms = c.before;
    CorvoGamesLoger::Capture capture;
    GameAnalyticsInit().Initilize();
    EXPECT_EQ(sandbox.gameAnalytics.platforms, c.after);
    ASSERT_EQ(sandbox.gameAnalytics.keysSet.size(), 1u);
    // The keys go to Android's own index; a fixed 0 would give them to iOS in the last two cases.
    EXPECT_EQ(sandbox.gameAnalytics.keysSet[0].index, c.keysAt);
    EXPECT_EQ(sandbox.gameAnalytics.keysSet[0].gameKey, "ga-game");
    EXPECT_EQ(sandbox.gameAnalytics.keysSet[0].secretKey, "ga-secret");
    EXPECT_EQ(sandbox.gameAnalytics.manualSessionHandling, false);
    EXPECT_EQ(sandbox.gameAnalytics.useBuildNumber, true);
    EXPECT_EQ(sandbox.gameAnalytics.initializeCalls, 1);
    EXPECT_EQ(sandbox.gameAnalytics.maxImpressionSubscriptions, 1);
    EXPECT_TRUE(capture.Errors().empty());
    // Both keys begin with "ga-", so finding that text in a message would mean a key had been
    // written to the log.
    for (const std::string& line : capture.Messages()) EXPECT_EQ(line.find("ga-"), std::string::npos) << line;
  }
}

TEST(GameAnalyticsInitTest, OnIosStartsOnce) {
  ToolkitSandbox sandbox;
  InstallKeys({});
  // The cases above leave the running platform at the sandbox's default; this one covers iOS,
  // where start-up must also initialise exactly once.
  sandbox.gameAnalytics.runningPlatform = AnalyticsPlatform::IOS;
  GameAnalyticsInit().Initilize();
  EXPECT_EQ(sandbox.gameAnalytics.initializeCalls, 1);
}

TEST(GameAnalyticsInitTest, AnEmptyKeyRefusesTheStart) {
  // Either key being blank is enough to refuse, so each is emptied in turn while the other keeps
  // its standard value.
  for (const char* emptied : {"GA_GameKey", "GA_SecretKey"}) {
    ToolkitSandbox sandbox;
    InstallKeys({{emptied, ""}});
    CorvoGamesLoger::Capture capture;
    GameAnalyticsInit().Initilize();
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{
                  "[SDK] Can't connect to GameAnalytics. Key is empty. Check the initial data."})
        << emptied;
    EXPECT_EQ(sandbox.gameAnalytics.initializeCalls, 0);
    // The refusal comes before any key is handed over, so the valid one is not set either.
    EXPECT_TRUE(sandbox.gameAnalytics.keysSet.empty());
  }
}

TEST(AppsFlyerInitTest, StartsWithTheDeveloperKey) {
  ToolkitSandbox sandbox;
  InstallKeys({});
  AppsFlyerInit().Initilize();
  ASSERT_EQ(sandbox.attribution.initCalls.size(), 1u);
  EXPECT_EQ(sandbox.attribution.initCalls[0].devKey, "af-dev");
  EXPECT_EQ(sandbox.attribution.initCalls[0].appId, "");
  EXPECT_TRUE(sandbox.attribution.started);
  EXPECT_EQ(sandbox.attribution.debug, true);
}

TEST(AppsFlyerInitTest, AnEmptyKeyRefusesTheStartWithoutAFinalFullStop) {
  ToolkitSandbox sandbox;
  InstallKeys({{"AF_SdkKey", ""}});
  CorvoGamesLoger::Capture capture;
  AppsFlyerInit().Initilize();
  // The whole text is compared; the GameAnalytics message ends in a full stop and this one does
  // not.
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{
                                  "[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data"});
  EXPECT_TRUE(sandbox.attribution.initCalls.empty());
  EXPECT_FALSE(sandbox.attribution.started);
}

TEST(AppsFlyerInitTest, AMissingKeyNameCountsAsEmpty) {
  ToolkitSandbox sandbox;
  // Bypasses InstallKeys, which would fill in the standard AF_SdkKey; here the name is absent
  // altogether.
  ToolkitSandbox::InstallSettings(AdsSettings{}, {}, {},
                                  ToolkitSandbox::EncryptedKeyList({{"GA_GameKey", "g"}}));
  CorvoGamesLoger::Capture capture;
  AppsFlyerInit().Initilize();
  // The lookup logs the missing name first, then the adapter treats the result as an empty key,
  // giving two errors in this order.
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{
                                  "No such key name as = AF_SdkKey",
                                  "[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data"}));
}

TEST(AdEventAdaptersTest, GameAnalyticsAdEventsMapsTheAdType) {
  ToolkitSandbox sandbox;
  GameAnalyticsAdEvents events;
  events.SendAdEvent(AdActionsEnum::Shown, AdTypes::Rewarded, "max", "rv_boost");
  events.SendAdEvent(AdActionsEnum::Clicked, AdTypes::Interstitial, "max", "OnWinScreen");
  events.SendAdEvent(AdActionsEnum::Loaded, AdTypes::Banner, "max", "");
  // The cast makes a value that the adapter maps to no known type; the event is still sent, with
  // Undefined as its type.
  events.SendAdEvent(AdActionsEnum::Failed, static_cast<AdTypes>(9), "max", "");
  const auto& sent = sandbox.gameAnalytics.adEvents;
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].action, GAAdAction::Show);
  EXPECT_EQ(sent[0].adType, GAAdType::RewardedVideo);
  EXPECT_EQ(sent[1].action, GAAdAction::Clicked);
  EXPECT_EQ(sent[1].adType, GAAdType::Interstitial);
  EXPECT_EQ(sent[1].placement, "OnWinScreen");
  EXPECT_EQ(sent[2].action, GAAdAction::Loaded);
  EXPECT_EQ(sent[2].adType, GAAdType::Banner);
  // Names differ between the two enums: Failed becomes FailedShow, just as Shown becomes Show
  // above.
  EXPECT_EQ(sent[3].action, GAAdAction::FailedShow);
  EXPECT_EQ(sent[3].adType, GAAdType::Undefined);
}

TEST(AdEventAdaptersTest, AppsFlyerDesignEventsBecomeInAppEvents) {
  ToolkitSandbox sandbox;
  AppsFlyerDesignEvents().SendDesignEvent("race_won", {{"bike", "1"}, {"level", "4"}});
  ASSERT_EQ(sandbox.attribution.events.size(), 1u);
  EXPECT_EQ(sandbox.attribution.events[0].name, "race_won");
  // Compared as a map, so the order in which the pairs were passed does not matter.
  EXPECT_EQ(sandbox.attribution.events[0].values,
            (std::map<std::string, std::string>{{"bike", "1"}, {"level", "4"}}));
}

}  // namespace
}  // namespace redline::toolkit
