#pragma once
// Shows an interstitial advert for a placement; whether one is really shown
// is the implementation's business.
#include <string>

namespace redline::toolkit {

class IInterstial {
 public:
  virtual ~IInterstial();
  virtual void ShowInterstitial(const std::string& placementID) = 0;
};

}  // namespace redline::toolkit
