#pragma once
// Another publisher's rating prompt; shows nothing in this build.
#include "toolkit/interfaces/rate_us.h"

namespace redline::toolkit {

class BrendoRateUs : public IRateUs {
 public:
  void ShowRateUS() override {}
};

}  // namespace redline::toolkit
