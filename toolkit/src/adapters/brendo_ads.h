#pragma once
// Another publisher's ad adapter, kept for games that use it; this build's
// factory never creates it. It publishes the ad lifecycle events but never
// has an advert to show.
#include "hub/hub_action.h"
#include "toolkit/interfaces/ad_availability.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rewarded_ad.h"

namespace redline::toolkit {

class BrendoAds : public IInterstial, public IRewardedAd, public IAdAvaliability {
 public:
  // Adds InterstitialShown, RewardedShown, RewardedHiden, InterstitialHiden.
  BrendoAds();

  bool IsAdAvaliable(AdTypes) override { return false; }
  void ShowInterstitial(const std::string&) override {}
  void ShowRewarded(const std::string&, ToolkitCallback, ToolkitCallback) override {}

 private:
  HubAction _OnInterShown;
  HubAction _OnRWShown;
  HubAction _OnRWHiden;
  HubAction _OnInterHiden;
};

}  // namespace redline::toolkit
