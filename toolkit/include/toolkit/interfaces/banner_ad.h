#pragma once

namespace redline::toolkit {

class IBannerAd {
 public:
  virtual ~IBannerAd();
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace redline::toolkit
