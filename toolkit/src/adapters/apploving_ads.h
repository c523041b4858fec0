#pragma once
// Interstitial and rewarded adverts through the ad mediation service, used
// when ads are enabled. A new advert of a kind is requested after every close
// and every failed display of that kind.
//
// One rewarded request is open at a time, and every request ends exactly
// once with its close callback: when its advert closes (after the reward or
// early), when its display fails, and at once, inside ShowRewarded, when it
// cannot be shown (no advert ready, or another rewarded request still open;
// such a request is never passed to the service and never touches the open
// one). The reward callback runs at most once, only while the advert is open:
// a reward reported after the close is not passed on. When a request ends,
// its close handler and reward subscription are removed first and the
// game's close callback runs last; what a game callback throws is logged and
// goes no further (run_game_callback.h).
#include <cstdint>
#include <optional>
#include <string>

#include "hub/hub_action.h"
#include "toolkit/hub/event_value.h"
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
  // Ends the open request: takes its close handler and reward subscription
  // away, then runs its close callback.
  void EndOpenRequest();
  // A request that is not shown ends at once with its close callback.
  static void Refuse(const std::string& placementId, const char* cause, const ToolkitCallback& rwClosed);
  HubAction CloseHandler();
  // The hub registrations, in the order they are made.
  void ForEachReloadHandler(bool add);

  // The open request's callbacks and reward subscription; no subscription
  // means no request is open.
  ToolkitCallback _rwRewarded;
  ToolkitCallback _rwClosed;
  std::optional<std::uint64_t> _rewardSubscription;
  std::string _interstitialKey;
  std::string _rewardedKey;
};

}  // namespace redline::toolkit
