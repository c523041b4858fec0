#pragma once
// A running engine on a 540x960 screen with the event system, a local ad
// network driven by a manual toolkit clock (window mode: adverts wait for
// the close button), and the advert overlay added to every scene the way
// the app adds it. Every callback the network delivers is written down.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/adverts/ad_overlay.h"
#include "engine/core/main_thread_queue.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_find.h"
#include "toolkit/services/local/event_log.h"
#include "toolkit/services/local/local_ad_network.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::app::testing {

using std::chrono::milliseconds;
using toolkit::local::AdKind;

inline const std::string kInterUnit = "inter-unit";
inline const std::string kRewardedUnit = "rewarded-unit";
inline const std::string kBannerUnit = "banner-unit";

inline void DrainMainThread() {
  while (MainThreadQueue::Global().Drain() > 0) {
  }
}

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() : network(Config(), events) {
    DrainMainThread();
    EventSystem::Install(engine);
    engine.input().screenSize = {540.0f, 960.0f};
    engine.serviceUpdates.push_back([this] { network.Update(); });
    engine.sceneLoaded.push_back([this](Scene& scene) { presenter = &BuildAdOverlay(scene, network, {}); });
    engine.LoadScene("game", {});
    Record();
  }
  ~AdOverlayTest() override { DrainMainThread(); }

  static toolkit::local::LocalAdNetworkConfig Config() {
    toolkit::local::LocalAdNetworkConfig config;
    config.sdkInitializationDelay = milliseconds(500);
    config.loadTime = milliseconds(1000);
    config.interstitialDuration = milliseconds(5000);
    config.rewardedDuration = milliseconds(5000);
    config.advertsCloseByThemselves = false;
    return config;
  }

  // One engine frame `step` long; the toolkit clock moves by exactly as much.
  void Step(milliseconds step) {
    clock.Advance(step);
    engine.Frame(float(step.count()) / 1000.0f);
  }
  // Runs frames of 100 ms until `total` has passed (a remainder in one last frame).
  void Run(milliseconds total) {
    for (; total >= milliseconds(100); total -= milliseconds(100)) Step(milliseconds(100));
    if (total > milliseconds(0)) Step(total);
  }

  void InitializeAndLoad() {
    network.SetSdkKey("sdk-key");
    network.InitializeSdk();
    network.LoadInterstitial(kInterUnit);
    network.LoadRewardedAd(kRewardedUnit);
    Run(milliseconds(1500));
    ASSERT_TRUE(network.IsRewardedAdReady(kRewardedUnit));
    ASSERT_TRUE(network.IsInterstitialReady(kInterUnit));
    calls.clear();
  }

  // A finger on `at` for one frame, lifted the next, through the event system.
  void Tap(Vector2 at) {
    engine.input().QueuePointerDown(at);
    Step(milliseconds(16));
    engine.input().QueuePointerUp(at);
    Step(milliseconds(16));
  }

  GameObject& Named(const std::string& name) {
    GameObject* found = engine.scene().Find(name);
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
  }
  bool Active(const std::string& name) { return Named(name).activeInHierarchy(); }
  const std::string& TextOf(const std::string& name) { return Named(name).GetComponent<Text>()->text; }
  Button& CloseButton() { return *Named("AdCloseButton").GetComponent<Button>(); }
  Vector2 CentreOf(const std::string& name) { return ScreenCenter(Named(name)); }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  toolkit::ManualToolkitClock clock;
  toolkit::local::EventLog events;
  toolkit::local::LocalAdNetwork network;
  Engine engine;
  AdOverlayPresenter* presenter = nullptr;
  std::vector<std::string> calls;

 private:
  void Record() {
    using AdEvent = toolkit::IAdMediationService::AdEvent;
    const std::pair<AdEvent, const char*> named[] = {
        {AdEvent::InterstitialHidden, "InterstitialHidden"},
        {AdEvent::InterstitialClicked, "InterstitialClicked"},
        {AdEvent::RewardedHidden, "RewardedHidden"},
        {AdEvent::RewardedClicked, "RewardedClicked"},
    };
    for (const auto& [event, name] : named)
      network.Subscribe(event,
                        [this, name = std::string(name)](const std::string& unit, const toolkit::AdInfo&) {
                          calls.push_back(name + " " + unit);
                        });
    network.SubscribeRewardReceived(
        [this](const std::string& unit, const toolkit::AdReward& reward, const toolkit::AdInfo&) {
          calls.push_back("RewardReceived " + unit + " " + reward.label);
        });
  }
};

}  // namespace redline::app::testing
