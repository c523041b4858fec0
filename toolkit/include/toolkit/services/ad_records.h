#pragma once
// Records the ad mediation service hands to its callbacks.
#include <string>

namespace redline::toolkit {

// What the service knows about one advert; revenue in US dollars.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
  std::string networkName;
  std::string placement;
  double revenue = 0.0;
  friend bool operator==(const AdInfo&, const AdInfo&) = default;
};

// Why an advert could not be displayed. Opaque to the toolkit.
struct AdErrorInfo {
  int code = 0;
  std::string message;
  friend bool operator==(const AdErrorInfo&, const AdErrorInfo&) = default;
};

struct AdReward {
  std::string label;
  int amount = 0;
  friend bool operator==(const AdReward&, const AdReward&) = default;
};

}  // namespace redline::toolkit
