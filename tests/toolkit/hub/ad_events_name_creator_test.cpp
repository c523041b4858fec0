/*
 * Pins the names built for game-loop events and for pairs of ad type and action, using tables that
 * also hold values outside the enums.
 */
#include "hub/ad_events_name_creator.h"

#include <gtest/gtest.h>

namespace redline::toolkit {
namespace {

// A value without a member falls back to its decimal number, sign included: 42 gives "42" and -1
// gives "-1".
TEST(AdEventsNameCreator, GameLoopNamesAreTheMemberNames) {
  const std::pair<GameLoopEnum, const char*> cases[] = {
      {GameLoopEnum::Start, "Start"},
      {GameLoopEnum::Win, "Win"},
      {GameLoopEnum::Fail, "Fail"},
      {GameLoopEnum::Init, "Init"},
      {GameLoopEnum::SubscriptionClosed, "SubscriptionClosed"},
      {GameLoopEnum::SubscriptionShow, "SubscriptionShow"},
      {static_cast<GameLoopEnum>(42), "42"},
      {static_cast<GameLoopEnum>(-1), "-1"},
  };
  for (const auto& [value, name] : cases) EXPECT_EQ(AdEventsNameCreator::GetName(value), name);
}

// Each half falls back on its own: type 7 with Hiden gives "7Hiden", and Rewarded with action 12
// gives "Rewarded12". Spellings such as Hiden are part of the names: LifetimeTest uses
// "InterstitialHiden" as a hub event name, so changing one place alone would break the match.
TEST(AdEventsNameCreator, AdNamesJoinTypeAndActionWithoutSeparator) {
  struct Case {
    AdTypes type;
    AdActionsEnum action;
    const char* name;
  };
  const Case cases[] = {
      {AdTypes::Rewarded, AdActionsEnum::RewardRecieved, "RewardedRewardRecieved"},
      {AdTypes::Interstitial, AdActionsEnum::Hiden, "InterstitialHiden"},
      {AdTypes::Interstitial, AdActionsEnum::Shown, "InterstitialShown"},
      {AdTypes::Rewarded, AdActionsEnum::Failed, "RewardedFailed"},
      {AdTypes::Banner, AdActionsEnum::Loaded, "BannerLoaded"},
      {AdTypes::Banner, AdActionsEnum::Undefined, "BannerUndefined"},
      {AdTypes::Interstitial, AdActionsEnum::Clicked, "InterstitialClicked"},
      {AdTypes::Rewarded, AdActionsEnum::Request, "RewardedRequest"},
      {static_cast<AdTypes>(7), AdActionsEnum::Hiden, "7Hiden"},
      {AdTypes::Rewarded, static_cast<AdActionsEnum>(12), "Rewarded12"},
  };
  for (const Case& c : cases) EXPECT_EQ(AdEventsNameCreator::GetName(c.type, c.action), c.name);
}

}  // namespace
}  // namespace redline::toolkit
