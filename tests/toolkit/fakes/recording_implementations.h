#pragma once
// Recording stand-ins for the toolkit's own interfaces, for tests of the
// managers above them.
#include <map>
#include <string>
#include <vector>

#include "toolkit/ads/remote_configs_handler.h"
#include "toolkit/interfaces/interstitial.h"
#include "toolkit/interfaces/rate_us.h"
#include "toolkit/interfaces/rewarded_ad.h"
#include "toolkit/interfaces/subscription.h"

namespace redline::toolkit::testing {

class RecordingAds : public IInterstial, public IRewardedAd {
 public:
  void ShowInterstitial(const std::string& placementID) override { interstitials.push_back(placementID); }
  void ShowRewarded(const std::string& placementId, ToolkitCallback rwCompleted,
                    ToolkitCallback rwClosed) override {
    rewarded.push_back(placementId);
    lastCompleted = std::move(rwCompleted);
    lastClosed = std::move(rwClosed);
  }

  std::vector<std::string> interstitials;
  std::vector<std::string> rewarded;
  ToolkitCallback lastCompleted;
  ToolkitCallback lastClosed;
};

class RecordingRateUs : public IRateUs {
 public:
  void ShowRateUS() override { ++shown; }
  int shown = 0;
};

class RecordingSubscription : public ISubscription {
 public:
  void ShowSubscription(ToolkitCallback windowClosed) override {
    ++shown;
    if (windowClosed) windowClosed();
  }
  void FirstSubscription(ToolkitCallback onSubscriptionClosed) override {
    ++firstShown;
    if (onSubscriptionClosed) onSubscriptionClosed();
  }
  int shown = 0;
  int firstShown = 0;
};

// Remote values by key; a key without a value answers empty text, as the
// base source does. Remembers the default text each key was asked with.
class ScriptedRemoteConfig : public RemoteConfigsHandler {
 public:
  std::string GetValue(const std::string& key, const std::string& defaultValue) override {
    askedDefaults[key] = defaultValue;
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  }

  std::size_t Registrations() const { return _OnConfigUpdated.size(); }

  std::map<std::string, std::string> values;
  std::map<std::string, std::string> askedDefaults;
};

}  // namespace redline::toolkit::testing
