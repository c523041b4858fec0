#pragma once
// Start-up and banner of another publisher's ad SDK; the banner calls only log.
#include "toolkit/interfaces/banner_ad.h"
#include "toolkit/interfaces/sdk_init.h"

namespace redline::toolkit {

class BrendoInit : public ISDKInit, public IBannerAd {
 public:
  void Initilize() override {}
  void ShowBanner() override;
  void HideBanner() override;
};

}  // namespace redline::toolkit
