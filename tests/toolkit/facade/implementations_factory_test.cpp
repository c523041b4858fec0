/*
 * Checks which concrete class the factory hands out for several toolkit interfaces, given the
 * installed settings and an optional object from the caller. Tests install in-memory settings
 * where the ads switch matters, ask the factory for an object, and identify the result by its
 * dynamic type or its address. Settings, hub and services are process-wide, so the fixture's
 * sandbox clears them around each test, and some tests empty the hub again between creations.
 */
#include "toolkit/facade/implementations_factory.h"

#include <gtest/gtest.h>

#include <memory>

#include "adapters/apploving_ads.h"
#include "adapters/apploving_init.h"
#include "adapters/apps_flyer_init.h"
#include "adapters/dummy_ads_implementation.h"
#include "adapters/dummy_analytics.h"
#include "adapters/game_analytics_events.h"
#include "adapters/game_analytics_init.h"
#include "ads/game_analytics_remote_config.h"
#include "host/toolkit_log.h"
#include "hub/events_observer.h"
#include "prompts/dummy_rate_us.h"
#include "prompts/dummy_subscription.h"
#include "tests/toolkit/fakes/recording_implementations.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"

namespace redline::toolkit {
namespace {

using testing::ToolkitSandbox;

class ImplementationsFactoryTest : public ::testing::Test {
 protected:
  // Can be called again within a test: the later settings replace the earlier ones, which is how
  // one test covers both states of the switch.
  void Install(bool adsEnabled) {
    AdsSettings ads;
    ads.isEnabled = adsEnabled;
    ToolkitSandbox::InstallSettings(ads, {}, {},
                                    ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
  }
  // P is deduced from the argument, so a caller names only the class it expects. A null pointer
  // casts to null and gives false, so an empty result fails the check too.
  template <class T, class P>
  static bool Is(const std::shared_ptr<P>& object) {
    return dynamic_cast<T*>(object.get()) != nullptr;
  }

  ToolkitSandbox sandbox_;
};

TEST_F(ImplementationsFactoryTest, SdkListStartsWithTheAdNetworkOnlyWhenAdsAreEnabled) {
  Install(true);
  auto enabled = ImplementationsFactory::CreateSDKinits();
  // Stops the test on a wrong size, since the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(enabled.size(), 3u);
  EXPECT_TRUE(Is<ApplovingInit>(enabled[0]));
  EXPECT_TRUE(Is<AppsFlyerInit>(enabled[1]));
  EXPECT_TRUE(Is<GameAnalyticsInit>(enabled[2]));

  Install(false);
  auto disabled = ImplementationsFactory::CreateSDKinits();
  ASSERT_EQ(disabled.size(), 2u);
  EXPECT_TRUE(Is<AppsFlyerInit>(disabled[0]));
  EXPECT_TRUE(Is<GameAnalyticsInit>(disabled[1]));
}

TEST_F(ImplementationsFactoryTest, AdImplementationFollowsTheAdsSwitch) {
  Install(true);
  EXPECT_TRUE(Is<ApplovingAds>(ImplementationsFactory::CreateInterstitialImplementation()));
  EventsObserver::ResetForTests();
  EXPECT_TRUE(Is<ApplovingAds>(ImplementationsFactory::CreateRewardedImplementation()));
  Install(false);
  EXPECT_TRUE(Is<DummyAdsImplementation>(ImplementationsFactory::CreateInterstitialImplementation()));
  EventsObserver::ResetForTests();
  EXPECT_TRUE(Is<DummyAdsImplementation>(ImplementationsFactory::CreateRewardedImplementation()));
}

TEST_F(ImplementationsFactoryTest, GivenObjectIsReturnedWhenItImplementsTheInterface) {
  Install(false);
  auto ads = std::make_shared<testing::RecordingAds>();
  // RecordingAds has two interface bases at different addresses, so the cast to the matching base
  // is what makes this a test of object identity.
  EXPECT_EQ(ImplementationsFactory::CreateInterstitialImplementation(ads).get(),
            static_cast<IInterstial*>(ads.get()));
  EXPECT_EQ(ImplementationsFactory::CreateRewardedImplementation(ads).get(),
            static_cast<IRewardedAd*>(ads.get()));

  // With ads off, the fallback for an unsuitable object is the same dummy that a call without an
  // argument gives.
  auto rateUs = std::make_shared<DummyRateUs>();  // implements neither ad interface
  EXPECT_TRUE(Is<DummyAdsImplementation>(ImplementationsFactory::CreateInterstitialImplementation(rateUs)));
}

TEST_F(ImplementationsFactoryTest, DesignEventsObjectIsTakenWithADoneLine) {
  auto analytics = std::make_shared<DummyAnalytics>();
  // Capturing starts after the object is built, so the single line counted below comes from the
  // factory call alone.
  log::Capture engineLog;
  auto design = ImplementationsFactory::CreateDesignEventsImplementation(analytics);
  EXPECT_EQ(design.get(), static_cast<IDesignEvent*>(analytics.get()));
  EXPECT_EQ(engineLog.Lines().size(), 1u);
  EXPECT_TRUE(engineLog.Contains("Done"));
  EXPECT_EQ(ImplementationsFactory::CreateAnalyticEventsImplementation(analytics).get(),
            static_cast<IAnalytics*>(analytics.get()));
}

TEST_F(ImplementationsFactoryTest, DefaultsForAnalyticsPromptsAndRemoteConfig) {
  EXPECT_TRUE(Is<GameAnalyticsEvents>(ImplementationsFactory::CreateAnalyticEventsImplementation()));
  EventsObserver::ResetForTests();
  log::Capture engineLog;
  EXPECT_TRUE(Is<GameAnalyticsEvents>(ImplementationsFactory::CreateDesignEventsImplementation()));
  // The line that reports a taken object must be missing when the factory falls back to its own
  // default.
  EXPECT_FALSE(engineLog.Contains("Done"));
  EXPECT_TRUE(Is<DummySubscription>(ImplementationsFactory::CreateSubscriptionImplementation()));
  EXPECT_TRUE(Is<DummyRateUs>(ImplementationsFactory::CreateRateUsImplementation()));
  auto handler = ImplementationsFactory::GetRemoteConfigHandler();
  EXPECT_NE(dynamic_cast<GameAnalyticsRemoteConfig*>(handler.get()), nullptr);
}

}  // namespace
}  // namespace redline::toolkit
