#pragma once
// Stand-in for a subscription offer window. It fires the hub's
// SubscriptionShow, and SubscriptionClosed once the offer closed, with the
// window-closed callback in between. The offers the level counter makes go
// to the platform's prompts service when one is installed and close when
// the player answers its sheet; without one, and for the first offer at
// start-up (so no launch is held up by a window), the offer closes at once.
#include "hub/hub_action.h"
#include "toolkit/interfaces/subscription.h"

namespace redline::toolkit {

class DummySubscription : public ISubscription {
 public:
  DummySubscription();

  void ShowSubscription(ToolkitCallback windowClosed) override;
  void FirstSubscription(ToolkitCallback onSubscriptionClosed) override;

 private:
  void ShowAndCloseAtOnce(const ToolkitCallback& windowClosed);

  HubAction _onSubscriptionShow;
  HubAction _onSubscriptionClosed;
};

}  // namespace redline::toolkit
