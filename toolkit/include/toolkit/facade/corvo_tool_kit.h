#pragma once
// The game's one way into the toolkit. The loader starts it once per
// process; afterwards the game reaches the ad and analytics managers here:
//
//   CorvoToolKit::Instance().Initilize();                         // loader
//   CorvoToolKit::Instance().adManager()->ShowRewardedAd("rv_boost", onReward, onClosed);
//   CorvoToolKit::Instance().analyticsManager()->SendLevelStart(level, cycle, index, "Regular");
//
// Start-up builds every publisher of hub events before its subscribers, so
// every registration finds its event. A settings asset or key list that
// cannot be used does not stop it: the cause goes to the log and the
// toolkit runs on placeholder adverts and analytics (DummyAnalytics), which
// still fire the level events, so pacing and the prompts work as usual. Any
// other error during start-up is logged with its cause too, what was built
// is taken down, and the toolkit starts over on the placeholders (with no
// remote configuration); Initilize itself does not throw.
#include <memory>
#include <vector>

#include "toolkit/interfaces/toolkit_callback.h"

namespace redline::toolkit {

class AdManager;
class AdsLimiter;
class AnalytycsManager;
class IAnalytics;
class IDesignEvent;
class IInterstial;
class IRateUs;
class IRewardedAd;
class ISDKInit;
class ISubscription;
class RateUsManager;
class RemoteConfigsHandler;
class SubscriptionsManager;

class CorvoToolKit {
 public:
  CorvoToolKit();
  ~CorvoToolKit();
  CorvoToolKit(const CorvoToolKit&) = delete;
  CorvoToolKit& operator=(const CorvoToolKit&) = delete;

  // The facade, created on first use. It is never destroyed (it lives for
  // the whole process, past the hub's own lifetime at exit).
  static CorvoToolKit& Instance();
  // Takes `instance` only while none exists; otherwise logs "General SDK
  // Instance already exists" and keeps the existing one.
  static void SetInstance(std::unique_ptr<CorvoToolKit> instance);
  // Tests only: destroys the facade and what it built, and puts the offer
  // period back to its default. Reset the hub after this.
  static void ResetForTests();

  // Start-up; runs once. An empty callback means a do-nothing one; it runs
  // when the first subscription offer closes.
  void Initilize(ToolkitCallback onFirstSubscriptionClosed = {});
  bool wasInitialized() const { return _wasInitialized; }

  // Null until start-up has built them.
  AdManager* adManager() const { return _adManager.get(); }
  AnalytycsManager* analyticsManager() const { return _analytycsManager.get(); }
  SubscriptionsManager* subscriptionManager() const { return _subscriptionManager.get(); }
  RateUsManager* rateUsManager() const { return _rateUsManager.get(); }
  void SetAdManager(std::shared_ptr<AdManager> manager);
  void SetAnalyticsManager(std::shared_ptr<AnalytycsManager> manager);
  void SetSubscriptionManager(std::shared_ptr<SubscriptionsManager> manager);
  void SetRateUsManager(std::shared_ptr<RateUsManager> manager);

 private:
  struct AdImplementations {
    std::shared_ptr<IInterstial> interstitial;
    std::shared_ptr<IRewardedAd> rewarded;
  };

  // Which of the events start-up may add were there before it.
  struct EventsBefore {
    std::vector<bool> adEvents;
    std::vector<bool> gameLoopEvents;
  };

  void Build(const std::shared_ptr<ISubscription>& subscription, const EventsBefore& before);
  void StartOverOnPlaceholders(const std::shared_ptr<ISubscription>& subscription, const EventsBefore& before);
  static AdImplementations PlaceholderAds(const EventsBefore& before);
  static std::shared_ptr<IAnalytics> PlaceholderAnalytics(const EventsBefore& before);
  void BuildManagers(const std::shared_ptr<ISubscription>& subscription, const AdImplementations& ads,
                     const std::shared_ptr<IAnalytics>& analytics);
  void StartSdks();
  AdImplementations CreateAdImplementations();
  // After a failed start: drops the ad events the failed ad network start-up
  // had added, so the placeholder can add them afresh.
  static void RemoveAdEventsAddedSince(const std::vector<bool>& presentBefore);
  // The same for the level events, before the placeholder analytics adds them.
  static void RemoveGameLoopEventsAddedSince(const std::vector<bool>& presentBefore);

  bool _wasInitialized = false;
  // Kept for the process: the outside services hold callbacks into them.
  std::vector<std::shared_ptr<ISDKInit>> _sdkInits;
  std::unique_ptr<RemoteConfigsHandler> _remoteConfigsHandler;
  std::shared_ptr<AdsLimiter> _adsLimiter;
  std::shared_ptr<AdManager> _adManager;
  std::shared_ptr<AnalytycsManager> _analytycsManager;
  std::shared_ptr<SubscriptionsManager> _subscriptionManager;
  std::shared_ptr<RateUsManager> _rateUsManager;
};

}  // namespace redline::toolkit
