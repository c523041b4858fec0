// LocalServices: one stand-in of each service, installed for the toolkit and
// driven once a frame.
#include "toolkit/services/local/local_services.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "tests/toolkit/fakes/test_store.h"
#include "tests/toolkit/local/main_thread_fixture.h"
#include "toolkit/services/services.h"

namespace redline::toolkit::local::testing {
namespace {

class LocalServicesTest : public MainThreadFixture {
 protected:
  // Supplies the data directory that holds both the saved events and remote_config.json.
  redline::toolkit::testing::TestStore store;
};

TEST_F(LocalServicesTest, InstallsItsServicesUntilItIsGone) {
  {
    LocalServices services({store.dir().path(), {}, DependencyStatus::Available});
    services.Install();
    // Addresses are compared, which shows that the registry hands out the very objects that
    // LocalServices owns.
    EXPECT_EQ(&Services::AdMediation(), &services.AdNetwork());
    EXPECT_EQ(&Services::GameAnalytics(), &services.GameAnalytics());
    EXPECT_EQ(&Services::Attribution(), &services.Attribution());
    EXPECT_EQ(&Services::PlatformAnalytics(), &services.PlatformAnalytics());
    EXPECT_EQ(Services::InstalledPlatformPrompts(), &services.PlatformPrompts());
  }
  // Leaving the block destroyed LocalServices, which takes its services out again. A missing ad
  // service throws, while missing prompts are reported as null.
  EXPECT_THROW(Services::AdMediation(), std::logic_error);
  EXPECT_EQ(Services::InstalledPlatformPrompts(), nullptr);
}

TEST_F(LocalServicesTest, UpdateDrivesTheAdNetworkAndTheRemoteConfigurationIntoTheSaveFile) {
  LocalServices services({store.dir().path(), {}, DependencyStatus::Available});
  ASSERT_TRUE(services.Events().SavesToFile());
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before Update reads it.
  std::ofstream(store.dir().File("remote_config.json")) << R"({"inters_cd": 30})";
  services.AdNetwork().InitializeSdk();
  // Without this the remote configuration would not be fetched, as the service reads it only once
  // initialized.
  services.GameAnalytics().Initialize();
  // The clock moves by exactly the configured delay, so a single Update both completes the SDK
  // start and reads the file.
  clock.Advance(services.AdNetwork().config().sdkInitializationDelay);
  services.Update();
  Drain();
  EXPECT_TRUE(services.AdNetwork().IsInitialized());
  EXPECT_EQ(services.GameAnalytics().RemoteConfigValue("inters_cd"), "30");
  EXPECT_EQ(services.Events().SavedLines(services.Events().Run()), services.Events().Lines());
  EXPECT_THAT(services.Events().Lines(), ::testing::Contains("ads sdk_initialized"));
}

TEST_F(LocalServicesTest, DependencyCheckContinuesInTheFrameAfterItStartedOnEveryRun) {
  LocalServices services({store.dir().path(), {}, DependencyStatus::UnavailableOther});
  std::optional<DependencyStatus> result;
  services.PlatformAnalytics().CheckAndFixDependenciesAsync(
      [&result](DependencyStatus status) { result = status; });
  // Nothing here waits for the worker thread. Update itself must not return before the check has
  // posted its continuation, otherwise the frame in which it runs would depend on thread timing.
  services.Update();
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(Drain(), 1) << "the continuation was not posted before the next frame's drain";
  EXPECT_EQ(result, DependencyStatus::UnavailableOther);
}

}  // namespace
}  // namespace redline::toolkit::local::testing
