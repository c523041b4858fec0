#pragma once
// The ad mediation service, told by role: the calls the toolkit's ad
// adapters make of it. The build ships a local stand-in
// (toolkit/services/local/); a real client implements the same interface.
//
// Every callback is delivered on the main thread, in subscription order.
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/services/ad_records.h"

namespace redline::toolkit {

struct BannerColor {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const BannerColor&, const BannerColor&) = default;
};

enum class BannerPosition { BottomCenter, TopCenter };

class IAdMediationService {
 public:
  using SubscriptionId = std::uint64_t;
  using AdCallback = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
  using AdFailedCallback =
      std::function<void(const std::string& adUnitId, const AdErrorInfo& error, const AdInfo& info)>;
  using RewardCallback =
      std::function<void(const std::string& adUnitId, const AdReward& reward, const AdInfo& info)>;
  using SdkInitializedCallback = std::function<void()>;

  // The callbacks that deliver (ad unit id, ad information).
  enum class AdEvent {
    InterstitialDisplayed,
    InterstitialHidden,
    InterstitialClicked,
    InterstitialRevenuePaid,
    RewardedDisplayed,
    RewardedHidden,
    RewardedClicked,
    RewardedRevenuePaid,
    BannerRevenuePaid,
    MRecRevenuePaid,
  };

  virtual ~IAdMediationService() = default;

  // Subscriptions; each returns an id for Unsubscribe.
  virtual SubscriptionId Subscribe(AdEvent event, AdCallback callback) = 0;
  virtual SubscriptionId SubscribeInterstitialDisplayFailed(AdFailedCallback callback) = 0;
  virtual SubscriptionId SubscribeRewardedDisplayFailed(AdFailedCallback callback) = 0;
  virtual SubscriptionId SubscribeRewardReceived(RewardCallback callback) = 0;
  virtual SubscriptionId SubscribeSdkInitialized(SdkInitializedCallback callback) = 0;
  // An unknown or already removed id is ignored.
  virtual void Unsubscribe(SubscriptionId id) = 0;

  // Consent flags, recorded by the service.
  virtual void SetHasUserConsent(bool value) = 0;
  virtual void SetIsAgeRestrictedUser(bool value) = 0;
  virtual void SetDoNotSell(bool value) = 0;

  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // Asynchronous: the SDK-initialised callbacks run when it is done.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual void LoadBanner(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;

  // Shows the loaded advert of the unit; a unit with none ready reports a
  // display failure.
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace redline::toolkit
