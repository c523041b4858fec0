#pragma once
// The ad implementation used when ads are disabled (or the ad network could
// not be started): every advert is "shown" and closed at once, and the
// hub's shown/hidden events fire as a real one's would, so the pacing
// cooldown restarts as usual.
#include "hub/hub_action.h"
#include "toolkit/interfaces/banner_ad.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rewarded_ad.h"

namespace redline::toolkit {

class DummyAdsImplementation : public IRewardedAd, public IInterstial, public IBannerAd {
 public:
  // Adds InterstitialShown, RewardedShown, InterstitialHiden, RewardedHiden.
  DummyAdsImplementation();

  void ShowInterstitial(const std::string& placementID) override;
  // Calls rwCompleted, then rwClosed, synchronously.
  void ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                    ToolkitCallback rwClosed) override;
  void ShowBanner() override;
  void HideBanner() override;

 private:
  HubAction _OnInterShown;
  HubAction _OnInterHiden;
  HubAction _OnRWShown;
  HubAction _OnRWHiden;
};

}  // namespace redline::toolkit
