#pragma once
// The subscription offer window. windowClosed / onSubscriptionClosed may be
// empty.
#include "toolkit/interfaces/toolkit_callback.h"

namespace redline::toolkit {

class ISubscription {
 public:
  virtual ~ISubscription();
  virtual void ShowSubscription(ToolkitCallback windowClosed) = 0;
  virtual void FirstSubscription(ToolkitCallback onSubscriptionClosed) = 0;
};

}  // namespace redline::toolkit
