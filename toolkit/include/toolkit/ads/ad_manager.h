#pragma once
// The game's entry point for adverts, by placement name. Interstitials go
// through the pacing rules and yield to a due subscription offer; rewarded
// adverts are always forwarded. With automaticInterOnComleteLevel it also
// requests an interstitial after every won ("OnWinScreen") or failed
// ("OnLoseScreen") level.
#include <memory>
#include <string>

#include "toolkit/hub/event_value.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rewarded_ad.h"
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit {

class AdsLimiter;

class AdManager {
 public:
  // Reads automaticInterOnComleteLevel from SDKSettings::Instance().
  AdManager(std::shared_ptr<IInterstial> interstitialSystem, std::shared_ptr<IRewardedAd> rewardedSystem,
            std::shared_ptr<AdsLimiter> adsLimiter);
  AdManager(std::shared_ptr<IInterstial> interstitialSystem, std::shared_ptr<IRewardedAd> rewardedSystem,
            std::shared_ptr<AdsLimiter> adsLimiter, const AdsSettings& settings);
  ~AdManager();
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  void ShowInterstitialAd(const std::string& placementId);
  void ShowRewardedAd(const std::string& placementId, ToolkitCallback rwCompleted, ToolkitCallback rwClosed);
  // Whether a rewarded advert asked for now would be shown: the pacing
  // allows one and the rewarded system has one ready (a system that cannot
  // tell is taken to have one), so a button can show it cannot play.
  bool CanShowRewardedAd() const;

  int playedLvl() const { return _playedLvl; }
  IInterstial& interstitialSystem() const { return *_interstitialSystem; }
  IRewardedAd& rewardedSystem() const { return *_rewardedSystem; }
  AdsLimiter& adsLimiter() const { return *_adsLimiter; }

 private:
  void OnLevelWon(const std::string& label, const EventValue& value);
  void OnLevelFailed(const std::string& label, const EventValue& value);

  std::shared_ptr<IInterstial> _interstitialSystem;
  std::shared_ptr<IRewardedAd> _rewardedSystem;
  std::shared_ptr<AdsLimiter> _adsLimiter;
  int _playedLvl = 0;
  bool _useAutoInter = false;
};

}  // namespace redline::toolkit
