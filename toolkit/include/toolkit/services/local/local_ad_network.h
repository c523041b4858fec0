#pragma once
// The local stand-in of the ad mediation service. It behaves like the real
// one by role: the SDK initialises after a delay, adverts load after a load
// time, a shown advert is consumed and stays on screen for its duration, and
// revenue is paid per impression. Every callback is posted to the main-thread
// queue (the host's PostToMainThread), never called inside the call that caused
// it, and reaches the subscribers present when the queue is drained.
//
// All timing reads ToolkitClock::Now() and progresses only in Update(),
// which the game calls once a frame before its own frame.
//
// Automation and the window use the controls at the end: readiness
// overrides ("ads rewarded ready|unready"), whether rewards are granted
// ("ads reward grant|skip"), and the advert on screen (Showing(),
// CloseAdvert(), ClickAdvert()).
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/services/ad_mediation_service.h"
#include "toolkit/services/local/callback_list.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit::local {

class EventLog;

enum class AdKind { Interstitial, Rewarded };
const char* NameOf(AdKind kind);  // "interstitial", "rewarded"

struct LocalAdNetworkConfig {
  std::chrono::milliseconds sdkInitializationDelay{500};
  std::chrono::milliseconds loadTime{1000};
  std::chrono::milliseconds interstitialDuration{5000};
  std::chrono::milliseconds rewardedDuration{5000};
  // US dollars per impression.
  double interstitialRevenue = 0.012;
  double rewardedRevenue = 0.025;
  double bannerRevenue = 0.0008;
  std::string networkName = "LocalNetwork";
  // What a rewarded advert grants when it ran its full duration.
  AdReward reward{"coins", 1};
  // Headless: an advert closes by itself when its countdown runs out. A
  // window turns this off and closes it through CloseAdvert() instead.
  bool advertsCloseByThemselves = true;
};

// AdErrorInfo codes of failed displays.
enum LocalAdErrorCode : int {
  kErrorSdkNotInitialized = -1,
  kErrorNoAdvertReady = -2,
  kErrorAdvertAlreadyOnScreen = -3,
};

struct ShowingAdvert {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  std::string placement;
  double secondsLeft = 0;
  bool countdownDone = false;
};

struct BannerState {
  std::string adUnitId;
  BannerPosition position = BannerPosition::BottomCenter;
  BannerColor backgroundColor;
  bool loaded = false;
  bool visible = false;
};

class LocalAdNetwork final : public IAdMediationService {
 public:
  LocalAdNetwork(LocalAdNetworkConfig config, EventLog& events);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // IAdMediationService
  SubscriptionId Subscribe(AdEvent event, AdCallback callback) override;
  SubscriptionId SubscribeInterstitialDisplayFailed(AdFailedCallback callback) override;
  SubscriptionId SubscribeRewardedDisplayFailed(AdFailedCallback callback) override;
  SubscriptionId SubscribeRewardReceived(RewardCallback callback) override;
  SubscriptionId SubscribeSdkInitialized(SdkInitializedCallback callback) override;
  void Unsubscribe(SubscriptionId id) override;

  void SetHasUserConsent(bool value) override { hasUserConsent_ = value; }
  void SetIsAgeRestrictedUser(bool value) override { ageRestrictedUser_ = value; }
  void SetDoNotSell(bool value) override { doNotSell_ = value; }

  void SetSdkKey(const std::string& sdkKey) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return initState_ == InitState::Done; }

  void LoadInterstitial(const std::string& adUnitId) override { Load(AdKind::Interstitial, adUnitId); }
  void LoadRewardedAd(const std::string& adUnitId) override { Load(AdKind::Rewarded, adUnitId); }
  void LoadBanner(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override {
    return IsReady(AdKind::Interstitial, adUnitId);
  }
  bool IsRewardedAdReady(const std::string& adUnitId) const override {
    return IsReady(AdKind::Rewarded, adUnitId);
  }

  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
    Show(AdKind::Interstitial, adUnitId, placement);
  }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
    Show(AdKind::Rewarded, adUnitId, placement);
  }

  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // Completes what is due: initialisation, loads, the advert's countdown.
  void Update();

  // Consent as recorded.
  bool HasUserConsent() const { return hasUserConsent_; }
  bool IsAgeRestrictedUser() const { return ageRestrictedUser_; }
  bool DoNotSell() const { return doNotSell_; }
  bool HasSdkKey() const { return hasSdkKey_; }

  // true: every unit of the kind is ready (once the SDK is initialised) and
  // stays ready after a show. false: none is ready and no load of the kind
  // completes. nullopt: back to the units' own state (loads that came due
  // meanwhile complete at the next Update).
  void SetReadinessOverride(AdKind kind, std::optional<bool> ready);
  std::optional<bool> ReadinessOverride(AdKind kind) const;
  // Whether a rewarded advert that runs its full duration grants its reward
  // (default true). A rewarded advert closed early never does.
  void SetGrantReward(bool grant) { grantReward_ = grant; }
  bool GrantsReward() const { return grantReward_; }
  void SetAdvertsCloseByThemselves(bool value) { config_.advertsCloseByThemselves = value; }

  // The advert on screen, for the overlay.
  std::optional<ShowingAdvert> Showing() const;
  // Closes the advert on screen (the player's close button); false when none.
  bool CloseAdvert();
  // A tap on the advert on screen; false when none.
  bool ClickAdvert();

  // The banner created last, for the renderer; nullopt when none.
  std::optional<BannerState> Banner() const;
  std::optional<BannerState> Banner(const std::string& adUnitId) const;

  const LocalAdNetworkConfig& config() const { return config_; }

 private:
  using TimePoint = ToolkitClock::TimePoint;
  enum class InitState { NotStarted, Starting, Done };

  struct Subscribers;

  // A load waits for initialisation, then takes the load time.
  struct Loading {
    bool requested = false;
    bool started = false;
    TimePoint readyAt{};
  };
  struct Unit {
    Loading loading;
    bool ready = false;
  };
  struct BannerUnit {
    Loading loading;
    bool created = false;
    bool loaded = false;
    bool visible = false;
    bool revenuePaid = false;
    BannerPosition position = BannerPosition::BottomCenter;
    BannerColor color;
  };
  struct OnScreen {
    AdKind kind;
    AdInfo info;
    TimePoint endsAt;
    bool countdownDone = false;
  };

  SubscriptionId NextId() { return ++lastId_; }
  void Load(AdKind kind, const std::string& adUnitId);
  void Request(Loading& loading);
  bool IsReady(AdKind kind, const std::string& adUnitId) const;
  void Show(AdKind kind, const std::string& adUnitId, const std::string& placement);
  void FailDisplay(AdKind kind, const AdInfo& info, int code, const std::string& message);
  void FinishCountdown();
  void Close();
  void PayBannerRevenueOnce(const std::string& adUnitId, BannerUnit& banner);
  void CompleteLoads(TimePoint now);
  AdInfo InfoFor(AdKind kind, const std::string& adUnitId, const std::string& placement) const;
  void PostAdEvent(AdEvent event, const std::string& adUnitId, const AdInfo& info);
  std::map<std::string, Unit>& UnitsOf(AdKind kind) { return units_[static_cast<int>(kind)]; }
  const std::map<std::string, Unit>& UnitsOf(AdKind kind) const { return units_[static_cast<int>(kind)]; }

  LocalAdNetworkConfig config_;
  EventLog& events_;
  // Shared with the work posted to the main-thread queue, which holds it
  // weakly: work still queued when the network is gone delivers nothing.
  std::shared_ptr<Subscribers> subscribers_;
  SubscriptionId lastId_ = 0;

  bool hasUserConsent_ = false;
  bool ageRestrictedUser_ = false;
  bool doNotSell_ = false;
  // Only whether a key was given: the stand-in has no use for its value.
  bool hasSdkKey_ = false;

  InitState initState_ = InitState::NotStarted;
  TimePoint initializedAt_{};
  std::map<std::string, Unit> units_[2];
  std::optional<bool> overrides_[2];
  bool grantReward_ = true;
  std::optional<OnScreen> onScreen_;
  std::map<std::string, BannerUnit> banners_;
  std::optional<std::string> lastBanner_;
};

}  // namespace redline::toolkit::local
