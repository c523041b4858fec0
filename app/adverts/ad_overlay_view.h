#pragma once
// What the advert overlay says and allows for the advert on screen, worked
// out from the ad network's own countdown alone, so the presenter only
// copies it into the scene and tests can check it without one.
#include <chrono>
#include <string>

#include "toolkit/services/local/local_ad_network.h"

namespace redline::app {

struct AdOverlayView {
  std::string title;      // "Rewarded advert" or "Advert"
  std::string source;     // the ad unit, and the placement when it has one
  std::string countdown;  // whole seconds left, then "Reward granted" for a granted reward
  bool closable = false;
};

struct AdOverlayTiming {
  // How long the network shows an advert of the advert's kind.
  std::chrono::duration<double> length{0.0};
  // An interstitial may be closed this long after it appeared.
  std::chrono::duration<double> interstitialGrace{2.0};
};

// The seconds a countdown shows: 4.2 s left reads "5", exactly 4 s reads "4".
int WholeSecondsLeft(double secondsLeft);

// `rewardGranted`: whether the network granted the reward when the
// countdown of this rewarded advert ran out (ignored before that).
AdOverlayView ViewOf(const toolkit::local::ShowingAdvert& advert, const AdOverlayTiming& timing,
                     bool rewardGranted);

// The network's show length for adverts of `kind`.
std::chrono::duration<double> AdvertLength(const toolkit::local::LocalAdNetworkConfig& config,
                                           toolkit::local::AdKind kind);

}  // namespace redline::app
