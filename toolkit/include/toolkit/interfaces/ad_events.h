#pragma once
// Reports an advert lifecycle step to an analytics service.
#include <string>

#include "toolkit/hub/hub_enums.h"

namespace redline::toolkit {

class IAdEvents {
 public:
  virtual ~IAdEvents();
  virtual void SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                           const std::string& adPlacement) = 0;
};

}  // namespace redline::toolkit
