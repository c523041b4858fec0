#include "toolkit/adapters/impression_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;
using AdEvent = IAdMediationService::AdEvent;

const AdEvent kRevenueEvents[] = {AdEvent::InterstitialRevenuePaid, AdEvent::RewardedRevenuePaid,
                                  AdEvent::BannerRevenuePaid, AdEvent::MRecRevenuePaid};

TEST(ImpressionHandlerTest, InitTwiceSubscribesOnce) {
  ToolkitSandbox sandbox;
  ImpressionHandler::Init();
  ImpressionHandler::Init();
  EXPECT_EQ(sandbox.platformAnalytics.checks, 1);
  for (AdEvent event : kRevenueEvents)
    EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 0) << "not before the check";

  sandbox.platformAnalytics.CompleteChecks(DependencyStatus::Available);
  ImpressionHandler::Init();
  for (AdEvent event : kRevenueEvents) EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 1);
  ASSERT_TRUE(ImpressionHandler::app().has_value());
  EXPECT_EQ(ImpressionHandler::app()->name, "[DEFAULT]");
}

TEST(ImpressionHandlerTest, RevenueBecomesAnAdImpressionEventWithSixParameters) {
  ToolkitSandbox sandbox;
  ImpressionHandler::Init();
  sandbox.platformAnalytics.CompleteChecks(DependencyStatus::Available);

  log::Capture engineLog;
  sandbox.adMediation.Fire(AdEvent::RewardedRevenuePaid, "rewarded-unit",
                           AdInfo{"rewarded-unit", "REWARDED", "AppLovin Exchange", "rv_boost", 0.0125});
  ASSERT_EQ(sandbox.platformAnalytics.events.size(), 1u);
  EXPECT_EQ(sandbox.platformAnalytics.events[0].name, "ad_impression");
  EXPECT_EQ(sandbox.platformAnalytics.events[0].parameters,
            (std::vector<AnalyticsParameter>{
                {"ad_platform", std::string("AppLovin")},
                {"ad_source", std::string("AppLovin Exchange")},
                {"ad_unit_name", std::string("rewarded-unit")},
                {"ad_format", std::string("REWARDED")},
                {"value", 0.0125},
                {"currency", std::string("USD")},
            }));
  ASSERT_EQ(engineLog.Lines().size(), 2u);
  EXPECT_EQ(engineLog.Lines()[0].second, "[ImpressionHandler] start event");
  EXPECT_EQ(engineLog.Lines()[1].second,
            "[ImpressionHandler] ad_impressionAppLovin AppLovin Exchange <ad unit> REWARDED 0.0125 USD");
}

TEST(ImpressionHandlerTest, UnavailableDependenciesAreLoggedAndNothingIsForwarded) {
  ToolkitSandbox sandbox;
  ImpressionHandler::Init();
  log::Capture engineLog;
  sandbox.platformAnalytics.CompleteChecks(DependencyStatus::UnavailableMissing);
  EXPECT_EQ(engineLog.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(engineLog.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  for (AdEvent event : kRevenueEvents) EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 0);
  EXPECT_FALSE(ImpressionHandler::app().has_value());
}

}  // namespace
}  // namespace redline::toolkit
