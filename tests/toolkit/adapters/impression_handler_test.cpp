/*
 * Follows ad revenue from the mediation service to an ad_impression analytics event. Init asks
 * platform analytics for a dependency check; its completion queues a continuation on the default
 * StandaloneHost, and draining that queue sets app() and subscribes to the four revenue events.
 * The tests stop between these stages to show that nothing happens early, on failure, or on the
 * wrong thread.
 */
#include "toolkit/adapters/impression_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/toolkit_log.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"
#include "toolkit/host/standalone_host.h"
#include "toolkit/services/services.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;
using AdEvent = IAdMediationService::AdEvent;

const AdEvent kRevenueEvents[] = {AdEvent::InterstitialRevenuePaid, AdEvent::RewardedRevenuePaid,
                                  AdEvent::BannerRevenuePaid, AdEvent::MRecRevenuePaid};

// Drain returns how many tasks it ran, so the loop also covers work queued by the tasks themselves
// and ends at the first pass that finds none.
void DrainMainThread() {
  while (StandaloneHost::Default().Drain() > 0) {
  }
}

// The check completes, and the next frame runs its continuation.
void CompleteChecks(ToolkitSandbox& sandbox, DependencyStatus status) {
  // Completing has to come before draining, since the continuation is queued only once the check
  // reports its status.
  sandbox.platformAnalytics.CompleteChecks(status);
  DrainMainThread();
}

TEST(ImpressionHandlerTest, InitTwiceSubscribesOnce) {
  // The default host is shared by the tests in this process, so tasks left in its queue are run
  // before this sandbox exists.
  DrainMainThread();
  ToolkitSandbox sandbox;
  ImpressionHandler::Init();
  ImpressionHandler::Init();
  // The second Init came while the check was still pending and did not start another.
  EXPECT_EQ(sandbox.platformAnalytics.checks, 1);
  for (AdEvent event : kRevenueEvents)
    EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 0) << "not before the check";

  // Calls the fake directly instead of CompleteChecks, because the state between completion and
  // draining is what the next loop looks at.
  sandbox.platformAnalytics.CompleteChecks(DependencyStatus::Available);
  for (AdEvent event : kRevenueEvents)
    EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 0) << "not before the main thread runs it";
  DrainMainThread();
  // A third call, now after subscribing, must leave each count at 1; a second subscription would
  // report the same revenue twice.
  ImpressionHandler::Init();
  for (AdEvent event : kRevenueEvents) EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 1);
  ASSERT_TRUE(ImpressionHandler::app().has_value());
  EXPECT_EQ(ImpressionHandler::app()->name, "[DEFAULT]");
}

TEST(ImpressionHandlerTest, RevenueBecomesAnAdImpressionEventWithSixParameters) {
  ToolkitSandbox sandbox;
  ImpressionHandler::Init();
  CompleteChecks(sandbox, DependencyStatus::Available);

  // Capturing starts after the set-up, so the two lines counted below belong to the impression
  // alone.
  log::Capture engineLog;
  sandbox.adMediation.Fire(AdEvent::RewardedRevenuePaid, "rewarded-unit",
                           AdInfo{"rewarded-unit", "REWARDED", "AppLovin Exchange", "rv_boost", 0.0125});
  ASSERT_EQ(sandbox.platformAnalytics.events.size(), 1u);
  EXPECT_EQ(sandbox.platformAnalytics.events[0].name, "ad_impression");
  // The platform and currency are not taken from AdInfo, and its placement "rv_boost" is not
  // forwarded.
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
  // The event name and the platform are joined without a space; the remaining values are separated
  // by one.
  EXPECT_EQ(engineLog.Lines()[1].second,
            "[ImpressionHandler] ad_impressionAppLovin AppLovin Exchange rewarded-unit REWARDED 0.0125 USD");
}

TEST(ImpressionHandlerTest, UnavailableDependenciesAreLoggedAndNothingIsForwarded) {
  ToolkitSandbox sandbox;
  ImpressionHandler::Init();
  // Has to exist before the check completes, as the error is logged while the result is handled.
  log::Capture engineLog;
  CompleteChecks(sandbox, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(engineLog.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(engineLog.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  for (AdEvent event : kRevenueEvents) EXPECT_EQ(sandbox.adMediation.SubscriptionCount(event), 0);
  EXPECT_FALSE(ImpressionHandler::app().has_value());
}

// Completes the dependency check on a thread of its own, as the real
// service may; and notes the thread every revenue subscription is made on.
class WorkerThreadPlatformAnalytics : public testing::FakePlatformAnalyticsService {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    ++checks;
    // Capturing done by reference works because join returns before done goes out of scope. It
    // also means the completion has already been delivered when Init returns.
    std::thread worker([&done] { done(DependencyStatus::Available); });
    worker.join();
  }
};

class ThreadNotingAdMediation : public testing::FakeAdMediationService {
 public:
  SubscriptionId Subscribe(AdEvent event, AdCallback callback) override {
    subscribingThreads.push_back(std::this_thread::get_id());
    // Passes the call on, so the fake still registers the callback after the thread is noted.
    return FakeAdMediationService::Subscribe(event, std::move(callback));
  }
  std::vector<std::thread::id> subscribingThreads;
};

TEST(ImpressionHandlerTest, ACheckCompletedOnAnotherThreadContinuesOnTheDrainingThread) {
  DrainMainThread();
  ToolkitSandbox sandbox;
  WorkerThreadPlatformAnalytics platformAnalytics;
  ThreadNotingAdMediation adMediation;
  // Only the mediation and platform analytics services are replaced; the other two stay the
  // sandbox's.
  Services::Install({&adMediation, &sandbox.gameAnalytics, &sandbox.attribution, &platformAnalytics});

  ImpressionHandler::Init();
  EXPECT_EQ(platformAnalytics.checks, 1);
  EXPECT_TRUE(adMediation.subscribingThreads.empty()) << "the worker thread must not run the continuation";
  EXPECT_FALSE(ImpressionHandler::app().has_value());
  // An exact count, which relies on the queue having been emptied at the top of the test.
  EXPECT_EQ(StandaloneHost::Default().Pending(), 1u);

  EXPECT_EQ(StandaloneHost::Default().Drain(), 1);
  // Without this size check the loop below would pass on an empty list.
  ASSERT_EQ(adMediation.subscribingThreads.size(), std::size(kRevenueEvents));
  for (std::thread::id thread : adMediation.subscribingThreads) EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_TRUE(ImpressionHandler::app().has_value());

  // The two local fakes are destroyed before the sandbox, being declared after it. The handler is
  // reset and the sandbox's services are put back while they still exist, so Services does not
  // keep pointers to dead objects.
  ImpressionHandler::ResetForTests();
  Services::Install(
      {&sandbox.adMediation, &sandbox.gameAnalytics, &sandbox.attribution, &sandbox.platformAnalytics});
}

}  // namespace
}  // namespace redline::toolkit
