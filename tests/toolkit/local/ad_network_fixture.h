/*
 * Drives a local ad network on a clock the tests move by hand and turns the callbacks it
 * subscribes to into text lines. Network calls and Update queue callbacks, Drain runs them, and
 * the subscriptions made in the constructor append to calls, which TakeCalls empties. Step joins
 * these stages in the required order, while a test that needs to look between them can call them
 * one by one. Initialize comes before LoadBoth, because a load does not complete until the SDK is
 * up.
 */
#pragma once
// A local ad network whose every callback is written down as one line, in
// delivery order, so tests can check what arrived and when.
#include <string>
#include <vector>

#include "tests/toolkit/local/main_thread_fixture.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_ad_network.h"

namespace redline::toolkit::local::testing {

// Being inline, these constants are one shared object across the test files that include this
// header.
inline const std::string kInterUnit = "inter-unit";
inline const std::string kRewardedUnit = "rewarded-unit";
inline const std::string kBannerUnit = "banner-unit";

class AdNetworkFixture : public MainThreadFixture {
 protected:
  using AdEvent = IAdMediationService::AdEvent;

  AdNetworkFixture() : network(Config(), events) { SubscribeAll(); }

  // Static, so the constructor can call it before any member exists and tests can build further
  // networks with the same timings. The values are fixed because the tests depend on exact
  // boundaries, such as 499 ms against 500 ms.
  static LocalAdNetworkConfig Config() {
    LocalAdNetworkConfig config;
    config.sdkInitializationDelay = std::chrono::milliseconds(500);
    config.loadTime = std::chrono::milliseconds(1000);
    config.interstitialDuration = std::chrono::seconds(5);
    config.rewardedDuration = std::chrono::seconds(5);
    config.interstitialRevenue = 0.012;
    config.rewardedRevenue = 0.025;
    config.bannerRevenue = 0.0008;
    return config;
  }

  // Moves time on, lets the network act, then runs the frame's main-thread work.
  void Step(std::chrono::milliseconds step) {
    // Update has to see the new time, and Drain has to come last so that callbacks queued by this
    // Update arrive within the same step.
    clock.Advance(step);
    network.Update();
    Drain();
  }

  void Initialize() {
    network.SetSdkKey("sdk-key");
    network.InitializeSdk();
    // Steps by exactly the delay, so initialisation is due at the boundary itself. SdkInitialized
    // stays in calls until a test takes it.
    Step(Config().sdkInitializationDelay);
  }

  void LoadBoth() {
    network.LoadInterstitial(kInterUnit);
    network.LoadRewardedAd(kRewardedUnit);
    // The two loads run side by side, so a single load time completes both.
    Step(Config().loadTime);
  }

  // Lines delivered since the last call.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    // The swap leaves calls empty, so the next check sees new lines alone.
    taken.swap(calls);
    return taken;
  }

  std::vector<std::string> calls;
  // Order matters: the network refers to events and its callbacks write to calls, so both are
  // built before it and destroyed after it.
  EventLog events;
  LocalAdNetwork network;

 private:
  void SubscribeAll() {
    // These events share one callback signature and can be subscribed in a loop. Failures, rewards
    // and initialisation carry other arguments and need their own calls below.
    const std::pair<AdEvent, const char*> named[] = {
        {AdEvent::InterstitialDisplayed, "InterstitialDisplayed"},
        {AdEvent::InterstitialHidden, "InterstitialHidden"},
        {AdEvent::InterstitialClicked, "InterstitialClicked"},
        {AdEvent::InterstitialRevenuePaid, "InterstitialRevenuePaid"},
        {AdEvent::RewardedDisplayed, "RewardedDisplayed"},
        {AdEvent::RewardedHidden, "RewardedHidden"},
        {AdEvent::RewardedClicked, "RewardedClicked"},
        {AdEvent::RewardedRevenuePaid, "RewardedRevenuePaid"},
        {AdEvent::BannerRevenuePaid, "BannerRevenuePaid"},
        {AdEvent::MRecRevenuePaid, "MRecRevenuePaid"},
    };
    for (const auto& [event, name] : named) {
      // Each lambda keeps its own copy of the name, since the loop variable is gone by the time
      // the callback runs.
      network.Subscribe(event, [this, name = std::string(name)](const std::string& unit, const AdInfo& info) {
        calls.push_back(name + " " + unit + " " + info.adFormat + " " + info.placement);
      });
    }
    network.SubscribeInterstitialDisplayFailed(
        [this](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
          calls.push_back("InterstitialDisplayFailed " + unit + " " + std::to_string(error.code));
        });
    network.SubscribeRewardedDisplayFailed(
        [this](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
          calls.push_back("RewardedDisplayFailed " + unit + " " + std::to_string(error.code));
        });
    network.SubscribeRewardReceived([this](const std::string& unit, const AdReward& reward, const AdInfo&) {
      calls.push_back("RewardReceived " + unit + " " + reward.label + " " + std::to_string(reward.amount));
    });
    network.SubscribeSdkInitialized([this] { calls.push_back("SdkInitialized"); });
  }
};

}  // namespace redline::toolkit::local::testing
