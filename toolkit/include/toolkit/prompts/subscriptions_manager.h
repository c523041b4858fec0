#pragma once
// Counts finished levels (Win and Fail on the hub) and offers a subscription
// on every N-th one. The period is process-wide because the interstitial and
// rate-us rules ask the same question with their own counts.
#include <memory>
#include <string>

#include "toolkit/hub/event_value.h"
#include "toolkit/interfaces/subscription.h"
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit {

class SubscriptionsManager {
 public:
  static constexpr int kDefaultPeriod = 5;

  // Reads the period from SDKSettings::Instance().
  explicit SubscriptionsManager(std::shared_ptr<ISubscription> implementation);
  SubscriptionsManager(std::shared_ptr<ISubscription> implementation, const SubscriptionSettings& settings);
  ~SubscriptionsManager();
  SubscriptionsManager(const SubscriptionsManager&) = delete;
  SubscriptionsManager& operator=(const SubscriptionsManager&) = delete;

  // Whether `level` is a multiple of the offer period (5 until a manager
  // has been constructed).
  static bool CanShowSubscription(int level);
  static int SubscriptionEvery() { return _SubscriptionEvery; }
  // Tests only: back to the period before any manager was constructed.
  static void ResetPeriodForTests() { _SubscriptionEvery = kDefaultPeriod; }

  void FirstSubscription(ToolkitCallback onSubscriptionClosed);
  void ShowSubscription();
  void AutoSubscription(const std::string& eventName, const EventValue& level);

  ISubscription& subscriptionImpl() const { return *_subscriptionImpl; }
  int curLevel() const { return _curLevel; }

 private:
  static inline int _SubscriptionEvery = kDefaultPeriod;
  int _curLevel = 0;
  std::shared_ptr<ISubscription> _subscriptionImpl;
};

}  // namespace redline::toolkit
