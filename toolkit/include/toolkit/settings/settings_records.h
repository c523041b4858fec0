#pragma once
// The toolkit's settings records, as stored in the settings asset. The
// defaults are what a new record starts with; the shipped values come from
// the asset.
#include <string>

namespace redline::toolkit {

struct AdsSettings {
  bool automaticInterOnComleteLevel = false;
  bool isEnabled = true;
  bool useMinLevels = true;
  int minLevelToShowAd = 2;
  int minPlaytimeToShowAd = 120;      // seconds
  int interstitialCD_aInter = 30;     // seconds
  int interstitialCD_aRewarded = 30;  // seconds
  bool AgeRestrictedUser = false;
  bool DoNotSell = true;
  bool MediatorDebbuging = false;
  friend bool operator==(const AdsSettings&, const AdsSettings&) = default;
};

struct UserConcentSettings {
  // Name of the consent window template (a UserConsentUI); empty for none.
  std::string consentWindowTemplate;
  std::string privacyPolicyLink;
  friend bool operator==(const UserConcentSettings&, const UserConcentSettings&) = default;
};

struct SubscriptionSettings {
  bool isEnabled = true;
  int showSubscriptionEvery = 5;
  friend bool operator==(const SubscriptionSettings&, const SubscriptionSettings&) = default;
};

struct RateUsSettings {
  bool IsRateUsEnabled = true;
  int shouldShowRateUsEveryNLevels = 6;
  friend bool operator==(const RateUsSettings&, const RateUsSettings&) = default;
};

}  // namespace redline::toolkit
