#pragma once

namespace redline::toolkit {

class IRateUs {
 public:
  virtual ~IRateUs();
  virtual void ShowRateUS() = 0;
};

}  // namespace redline::toolkit
