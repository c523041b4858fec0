#pragma once
// Interstitial and rewarded adverts through the ad mediation service, used
// when ads are enabled. A new advert of a kind is requested after every close
// and every failed display of that kind.
//
// A rewarded advert's callbacks each run at most once: the reward only while
// the advert is open (a reward reported after it closed is not passed on),
// the close once on the hub's RewardedHiden, after which the close handler
// and the reward subscription of that show are removed again. A rewarded
// advert that fails to display is discarded: neither callback runs, and its
// close handler and reward subscription are removed at the failure.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/hub/event_value.h"
#include "toolkit/hub/hub_action.h"
#include "toolkit/interfaces/ad_availability.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rewarded_ad.h"
#include "toolkit/services/ad_records.h"

namespace redline::toolkit {

class ApplovingAds : public IInterstial, public IRewardedAd, public IAdAvaliability {
 public:
  // Reads the two ad unit ids (throws as SDKSettings::GetKey does), then
  // registers the reload handlers on the hub.
  ApplovingAds();
  // Also ends the close handlers and reward subscriptions of shows still open.
  ~ApplovingAds() override;
  ApplovingAds(const ApplovingAds&) = delete;
  ApplovingAds& operator=(const ApplovingAds&) = delete;

  bool IsRewardedVideoReady() const;
  bool IsInterstitialReady() const;
  bool IsBannerReady() const;

  bool IsAdAvaliable(AdTypes type) override;
  void ShowInterstitial(const std::string& placementID) override;
  void ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                    ToolkitCallback rwClosed) override;

 private:
  void OnAdReward(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
  void OnAdClose(const std::string& label, const EventValue& value);
  void ReloadInterstitial();
  void ReloadRewarded();
  void OnRewardedDisplayFailed();
  // Removes the close handler and reward subscription of the newest open show.
  void EndNewestShow();
  HubAction CloseHandler();
  // The hub registrations, in the order they are made.
  void ForEachReloadHandler(bool add);

  ToolkitCallback _rwRewarded;
  ToolkitCallback _rwClosed;
  std::string _interstitialKey;
  std::string _rewardedKey;
  // One reward subscription per show still open; a close ends the newest.
  std::vector<std::uint64_t> _rewardSubscriptions;
};

}  // namespace redline::toolkit
