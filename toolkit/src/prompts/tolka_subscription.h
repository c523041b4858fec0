#pragma once
// Another publisher's subscription adapter, kept for games that use it; this
// build's factory never creates it. It shows nothing, and closes a window
// only after a first offer was shown, which nothing here marks.
#include "toolkit/interfaces/subscription.h"

namespace redline::toolkit {

class TolkaSubscription : public ISubscription {
 public:
  TolkaSubscription();

  void ShowSubscription(ToolkitCallback windowClosed) override;
  void FirstSubscription(ToolkitCallback onSubscriptionClosed) override;

 private:
  ToolkitCallback _onSubscriptionShow;
  ToolkitCallback _onSubscriptionClosed;
  ToolkitCallback _windowClosed;
  bool _showedFirst = false;
};

}  // namespace redline::toolkit
