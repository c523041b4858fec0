#pragma once
// Whether an advert of a kind is ready to be shown.
#include "toolkit/hub/hub_enums.h"

namespace redline::toolkit {

class IAdAvaliability {
 public:
  virtual ~IAdAvaliability();
  virtual bool IsAdAvaliable(AdTypes type) = 0;
};

}  // namespace redline::toolkit
