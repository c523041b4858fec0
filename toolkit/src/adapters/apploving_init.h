#pragma once
// Starts the ad mediation service: turns each of its advert callbacks into a
// named hub event (so pacing and the ad adapter learn of shown, hidden and
// failed adverts), records consent as granted, sets the SDK key, initialises
// the SDK and asks for the first adverts. Once the SDK reports itself
// initialised the adverts are loaded again and the banner is shown.
//
// That callback and the banner calls look their keys up again after
// start-up released the settings asset; a lookup that fails there goes to
// the log ("[SDK] ...") and the step is skipped.
//
// Every subscription it makes with the service is removed again when it
// goes, so the service never calls into a destroyed start-up.
#include <cstdint>
#include <string>
#include <vector>

#include "hub/hub_action.h"
#include "toolkit/interfaces/banner_ad.h"
#include "toolkit/interfaces/sdk_init.h"
#include "toolkit/services/ad_records.h"

namespace redline::toolkit {

class ApplovingInit : public ISDKInit, public IBannerAd {
 public:
  static constexpr const char* _consentKey = "AcceptedConcent";

  ApplovingInit() = default;
  ~ApplovingInit() override;
  ApplovingInit(const ApplovingInit&) = delete;
  ApplovingInit& operator=(const ApplovingInit&) = delete;

  void Initilize() override;
  void ShowBanner() override;
  void HideBanner() override;

 private:
  void AfterConsentCallback();
  void OnSdkInitialized();
  void OnAdRecievedReward(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();

  HubAction2 OnRecievedRewardObserverCallBack;
  std::vector<std::uint64_t> _subscriptions;
};

}  // namespace redline::toolkit
