/*
 * Turns the network's countdown into the overlay's texts and its permission to close, as plain
 * functions that keep no state.
 */
#include "app/adverts/ad_overlay_view.h"

#include <cmath>

namespace redline::app {

using toolkit::local::AdKind;

namespace {
constexpr double kSlack = 1e-6;
}  // namespace

int WholeSecondsLeft(double secondsLeft) {
  // The clock counts in nanoseconds; a whole second read back as 4.0000000001
  // must still show "4".
  if (!(secondsLeft > kSlack)) return 0;
  // 4.0000000001 less the slack is just under 4 and rounds up to 4, not 5.
  return static_cast<int>(std::ceil(secondsLeft - kSlack));
}

AdOverlayView ViewOf(const toolkit::local::ShowingAdvert& advert, const AdOverlayTiming& timing,
                     bool rewardGranted) {
  const bool rewarded = advert.kind == AdKind::Rewarded;
  AdOverlayView view;
  view.title = rewarded ? "Rewarded advert" : "Advert";
  view.source = advert.placement.empty() ? advert.adUnitId : advert.adUnitId + " | " + advert.placement;
  if (!advert.countdownDone) {
    view.countdown = std::to_string(WholeSecondsLeft(advert.secondsLeft));
  } else if (rewarded && rewardGranted) {
    view.countdown = "Reward granted";
  }
  if (advert.countdownDone) {
    view.closable = true;
  } else if (!rewarded) {
    // With a length of 5 s and 3 s left, it has shown for 2 s, which meets a grace of 2 s. A
    // rewarded advert skips this branch and stays locked until its countdown is done.
    const double shownFor = timing.length.count() - advert.secondsLeft;
    view.closable = shownFor + kSlack >= timing.interstitialGrace.count();
  }
  return view;
}

std::chrono::duration<double> AdvertLength(const toolkit::local::LocalAdNetworkConfig& config, AdKind kind) {
  return kind == AdKind::Rewarded ? config.rewardedDuration : config.interstitialDuration;
}

}  // namespace redline::app
