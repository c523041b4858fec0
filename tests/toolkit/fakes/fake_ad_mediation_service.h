/*
 * Replaces the ad network in tests and does nothing on its own: loading, showing and initialising
 * are only written down. A test sets the public state fields, runs the toolkit code, reads the
 * recorded calls and fires the callbacks itself. Subscriptions live in private tables, and the
 * counting methods let a test check that they are given back.
 */
#pragma once
// A recording ad mediation service: keeps every subscription so a test can
// fire the service's callbacks by hand, and records every call made of it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/services/ad_mediation_service.h"

namespace redline::toolkit::testing {

class FakeAdMediationService : public IAdMediationService {
 public:
  SubscriptionId Subscribe(AdEvent event, AdCallback callback) override;
  SubscriptionId SubscribeInterstitialDisplayFailed(AdFailedCallback callback) override;
  SubscriptionId SubscribeRewardedDisplayFailed(AdFailedCallback callback) override;
  SubscriptionId SubscribeRewardReceived(RewardCallback callback) override;
  SubscriptionId SubscribeSdkInitialized(SdkInitializedCallback callback) override;
  void Unsubscribe(SubscriptionId id) override;

  // The three consent setters and SetSdkKey keep just the last value, so a test cannot tell from
  // them how often they were called.
  void SetHasUserConsent(bool value) override { hasUserConsent = value; }
  void SetIsAgeRestrictedUser(bool value) override { ageRestrictedUser = value; }
  void SetDoNotSell(bool value) override { doNotSell = value; }
  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  // Counts the call but leaves initialized as it is. A test completes the start by calling
  // FireSdkInitialized or by setting the field.
  void InitializeSdk() override { ++initializeCalls; }
  bool IsInitialized() const override { return initialized; }

  // Loading does not make a unit ready; the test has to add it to readyUnits.
  void LoadInterstitial(const std::string& unit) override { loads.emplace_back("inter", unit); }
  void LoadRewardedAd(const std::string& unit) override { loads.emplace_back("rewarded", unit); }
  void LoadBanner(const std::string& unit) override { loads.emplace_back("banner", unit); }
  // Both advert kinds look in the same set, so a unit name added there is ready for either kind.
  bool IsInterstitialReady(const std::string& unit) const override { return readyUnits.contains(unit); }
  bool IsRewardedAdReady(const std::string& unit) const override { return readyUnits.contains(unit); }

  void ShowInterstitial(const std::string& unit, const std::string& placement) override {
    // Kind and unit are joined into one text, so unit "inter-unit" is recorded as "inter
    // inter-unit". The unit stays ready, and no displayed or hidden event follows unless the test
    // fires it.
    shows.emplace_back("inter " + unit, placement);
  }
  void ShowRewardedAd(const std::string& unit, const std::string& placement) override {
    shows.emplace_back("rewarded " + unit, placement);
  }

  void CreateBanner(const std::string& unit, BannerPosition position) override {
    // Any position other than BottomCenter is recorded as top.
    bannerCalls.push_back("create " + unit + (position == BannerPosition::BottomCenter ? " bottom" : " top"));
  }
  void SetBannerBackgroundColor(const std::string& unit, BannerColor color) override {
    bannerCalls.push_back("colour " + unit);
    // One colour is kept for all units, so the latest call wins.
    bannerColor = color;
  }
  void ShowBanner(const std::string& unit) override { bannerCalls.push_back("show " + unit); }
  void HideBanner(const std::string& unit) override { bannerCalls.push_back("hide " + unit); }

  // Firing the service's callbacks, in subscription order.
  void Fire(AdEvent event, const std::string& unit, const AdInfo& info = {});
  void FireInterstitialDisplayFailed(const std::string& unit, const AdErrorInfo& error = {},
                                     const AdInfo& info = {});
  void FireRewardedDisplayFailed(const std::string& unit, const AdErrorInfo& error = {},
                                 const AdInfo& info = {});
  void FireRewardReceived(const std::string& unit, const AdReward& reward = {"coins", 1},
                          const AdInfo& info = {});
  void FireSdkInitialized();

  int SubscriptionCount(AdEvent event) const;
  int RewardSubscriptionCount() const { return static_cast<int>(rewardReceived_.size()); }
  // Every subscription still held, of every kind.
  int TotalSubscriptionCount() const {
    // Adds up all five tables. Tests compare this with an earlier reading to find subscriptions
    // that were not given back.
    return static_cast<int>(adEvents_.size() + interFailed_.size() + rewardedFailed_.size() +
                            rewardReceived_.size() + sdkInitialized_.size());
  }

  bool initialized = false;
  std::set<std::string> readyUnits;
  bool hasUserConsent = false;
  bool ageRestrictedUser = false;
  bool doNotSell = false;
  std::string sdkKey;
  int initializeCalls = 0;
  std::vector<std::pair<std::string, std::string>> loads;  // (kind, unit)
  std::vector<std::pair<std::string, std::string>> shows;  // ("kind unit", placement)
  std::vector<std::string> bannerCalls;
  // Stays at -1 in each channel until a colour is set, which shows whether the setter was called.
  BannerColor bannerColor{-1, -1, -1, -1};

 private:
  // An ordered map with rising ids, so going through it visits the callbacks in the order they
  // subscribed.
  template <class Callback>
  using Table = std::map<SubscriptionId, Callback>;
  // Starts at 1, so 0 is never handed out as an id.
  SubscriptionId next_ = 1;
  // Keeps the event beside its callback, because one table serves all AdEvent values.
  std::map<SubscriptionId, std::pair<AdEvent, AdCallback>> adEvents_;
  Table<AdFailedCallback> interFailed_;
  Table<AdFailedCallback> rewardedFailed_;
  Table<RewardCallback> rewardReceived_;
  Table<SdkInitializedCallback> sdkInitialized_;
};

}  // namespace redline::toolkit::testing
