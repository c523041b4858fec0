#pragma once
// Interstitial pacing: a first-interstitial gate (a minimum level started, or
// a minimum play time credited across runs under "playedTime") and a
// cooldown since the last closed advert, whose length depends on whether
// that advert was an interstitial or a rewarded one. Rewarded adverts are
// never limited. Values start from AdsSettings and may be overridden key by
// key by remote configuration.
//
// Registers on the hub's InterstitialHiden, RewardedHiden and Start, so those
// events must exist before construction, and on the remote-configuration
// handler, which must outlive the limiter; all these registrations are
// removed again when the limiter goes.
#include <string>

#include "toolkit/hub/event_value.h"
#include "toolkit/interfaces/remote_config.h"
#include "toolkit/services/toolkit_clock.h"
#include "toolkit/settings/settings_records.h"

namespace redline::toolkit {

class RemoteConfigsHandler;

class AdsLimiter : public IRemoteConfig {
 public:
  static constexpr const char* kPlayedTimeKey = "playedTime";

  // Reads the ads settings from SDKSettings::Instance().
  explicit AdsLimiter(RemoteConfigsHandler& handler);
  AdsLimiter(RemoteConfigsHandler& handler, const AdsSettings& settings);
  ~AdsLimiter() override;
  AdsLimiter(const AdsLimiter&) = delete;
  AdsLimiter& operator=(const AdsLimiter&) = delete;

  void UpdateConfigs() override;
  // Init, InitValues and InitEvents are called by the constructors, where
  // they run as this class's own: a subclass's overrides take no part in
  // construction.
  void Init(RemoteConfigsHandler& handler) override;
  virtual void InitValues(const AdsSettings& settings);
  virtual void InitEvents();
  virtual bool IsFirstInterAvaliable();
  virtual bool IsInterOffCD();
  virtual bool CanShowInter();
  virtual bool CanShowRW();

  void OnInterHiden(const std::string& label, const EventValue& value);
  void OnRewardedHiden(const std::string& label, const EventValue& value);
  void OnLevelStarted(const std::string& label, const EventValue& value);

  // Read-outs for tests and the cheat panel.
  bool useMinLevels() const { return _useMinLevels; }
  int minLevelToShowAd() const { return _minLevelToShowAd; }
  int minPlaytimeToShowAd() const { return _minPlaytimeToShowAd; }
  int interstitialCD_aInter() const { return _interstitialCD_aInter; }
  int interstitialCD_aRewarded() const { return _interstitialCD_aRewarded; }
  int curLevel() const { return _curLevel; }

 private:
  // Credits the whole seconds since _startUpTime to "playedTime" and
  // returns the new total; the fraction is dropped.
  int _playedTime();
  void RemoveEvents();

  bool _useMinLevels = true;
  int _minLevelToShowAd = 2;
  int _minPlaytimeToShowAd = 120;
  int _interstitialCD_aInter = 30;
  int _interstitialCD_aRewarded = 30;
  ToolkitClock::TimePoint _startUpTime;
  int _curLevel = 0;
  bool _lastAdIsInter = true;
  ToolkitClock::TimePoint _lastAdTime;
  RemoteConfigsHandler* _handler = nullptr;
};

}  // namespace redline::toolkit
