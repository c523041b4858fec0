#pragma once
// Stand-in for a subscription offer window: "shows" and closes the offer at
// once, firing the hub's SubscriptionShow and SubscriptionClosed around it.
#include "toolkit/hub/hub_action.h"
#include "toolkit/interfaces/subscription.h"

namespace redline::toolkit {

class DummySubscription : public ISubscription {
 public:
  DummySubscription();

  void ShowSubscription(ToolkitCallback windowClosed) override;
  void FirstSubscription(ToolkitCallback onSubscriptionClosed) override;

 private:
  HubAction _onSubscriptionShow;
  HubAction _onSubscriptionClosed;
};

}  // namespace redline::toolkit
