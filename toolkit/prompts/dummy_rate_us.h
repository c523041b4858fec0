#pragma once
// Stand-in for the store-rating dialog: only logs.
#include "toolkit/interfaces/rate_us.h"

namespace redline::toolkit {

class DummyRateUs : public IRateUs {
 public:
  void ShowRateUS() override;
};

}  // namespace redline::toolkit
