#pragma once
// Stand-in for the store-rating dialog: logs, and asks the platform's
// prompts service for the rating when one is installed.
#include "toolkit/interfaces/rate_us.h"

namespace redline::toolkit {

class DummyRateUs : public IRateUs {
 public:
  void ShowRateUS() override;
};

}  // namespace redline::toolkit
