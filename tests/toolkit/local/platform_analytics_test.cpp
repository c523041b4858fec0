// The local app-platform analytics service: a dependency check on a worker
// thread whose continuation runs on the main thread, and logged events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "host/toolkit_log.h"
#include "tests/toolkit/local/main_thread_fixture.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_platform_analytics.h"

namespace redline::toolkit::local::testing {
namespace {

using ::testing::ElementsAre;

class LocalPlatformAnalyticsTest : public MainThreadFixture {
 protected:
  EventLog events;
};

TEST_F(LocalPlatformAnalyticsTest, CheckContinuesOnTheMainThreadOnlyWhenTheQueueIsDrained) {
  LocalPlatformAnalytics analytics(events);
  std::optional<DependencyStatus> result;
  // A default id stands for no thread, so the later comparison also fails if the continuation did
  // not run.
  std::thread::id ranOn;
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    result = status;
    ranOn = std::this_thread::get_id();
  });
  // Once this returns the worker has posted its result, which makes the pending count below exact
  // and not a race.
  analytics.WaitForCheck();
  EXPECT_EQ(StandaloneHost::Default().Pending(), 1u);
  EXPECT_FALSE(result.has_value()) << "the continuation ran before the main thread drained the queue";

  Drain();
  EXPECT_EQ(result, DependencyStatus::Available);
  // The check ran on a worker, yet the callback has to run on the thread that drains the queue,
  // here the test's own.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(analytics.DefaultInstance().name, "[DEFAULT]");
  EXPECT_THAT(events.Lines(), ElementsAre("platform_analytics dependencies_checked status=Available"));
}

// After a failed check DefaultInstance still returns an object, but with an empty name, and logs
// an error. A later successful check restores the application.
TEST_F(LocalPlatformAnalyticsTest, AFailedCheckReportsItsStatusAndLeavesNoApplication) {
  LocalPlatformAnalytics analytics(events, DependencyStatus::UnavailableMissing);
  std::optional<DependencyStatus> result;
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) { result = status; });
  analytics.WaitForCheck();
  Drain();
  EXPECT_EQ(result, DependencyStatus::UnavailableMissing);
  // The capture starts after the check, so the one error counted comes from DefaultInstance.
  log::Capture capture;
  EXPECT_EQ(analytics.DefaultInstance().name, "");
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);

  // The outcome can be changed between checks on the same service. The variable still holds
  // UnavailableMissing, so reading Available below proves that the second continuation ran.
  analytics.SetCheckResult(DependencyStatus::Available);
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus status) { result = status; });
  analytics.WaitForCheck();
  Drain();
  EXPECT_EQ(result, DependencyStatus::Available);
  EXPECT_EQ(analytics.DefaultInstance().name, "[DEFAULT]");
}

// The posted work outlives the service. It stays in the queue and is counted by Drain, but it must
// notice that its service is gone and skip the callback.
TEST_F(LocalPlatformAnalyticsTest, ContinuationOfAServiceThatIsGoneCallsNothing) {
  // Declared outside the block because the callback refers to it and is still queued when the
  // service is destroyed.
  bool called = false;
  {
    LocalPlatformAnalytics analytics(events);
    analytics.CheckAndFixDependenciesAsync([&called](DependencyStatus) { called = true; });
  }  // joins the worker
  EXPECT_EQ(Drain(), 1);
  EXPECT_FALSE(called);
}

TEST_F(LocalPlatformAnalyticsTest, EventsAreRecordedWithTheirParametersInOrder) {
  LocalPlatformAnalytics analytics(events);
  // No dependency check has run at this point, and the event is recorded all the same. Text and
  // numbers share the name=value form, with 0.012 written without padding.
  analytics.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                       {"ad_source", std::string("LocalNetwork")},
                                       {"ad_unit_name", std::string("inter-unit")},
                                       {"ad_format", std::string("INTER")},
                                       {"value", 0.012},
                                       {"currency", std::string("USD")}});
  EXPECT_THAT(events.Lines(), ElementsAre("platform_analytics ad_impression ad_platform=AppLovin "
                                          "ad_source=LocalNetwork ad_unit_name=inter-unit ad_format=INTER "
                                          "value=0.012 currency=USD"));
}

}  // namespace
}  // namespace redline::toolkit::local::testing
