// What the overlay shows for an advert at a point of its countdown.
#include "app/adverts/ad_overlay_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace redline::app {
namespace {

using toolkit::local::AdKind;
using toolkit::local::ShowingAdvert;

// Pins how an advert's remaining seconds, its kind and the reward flag become the overlay's
// countdown, title, source line and closable flag. The rounding cases come first because the
// countdown texts in the later table rest on them. Each ViewCase row then becomes a ShowingAdvert
// that goes through ViewOf.
TEST(WholeSecondsLeftTest, RoundsUpToTheSecondBeingCountedAndNeverGoesNegative) {
  // 4.0 + 1e-9 must still read 4, so a plain ceiling would not do: a tiny floating-point excess
  // may not start another second. NaN gives 0, like a negative value.
  const std::pair<double, int> cases[] = {
      {5.0, 5},        {4.2, 5},   {4.0, 4},
      {4.0 + 1e-9, 4}, {3.999, 4}, {0.3, 1},
      {0.0, 0},        {-1.0, 0},  {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& [left, expected] : cases) EXPECT_EQ(WholeSecondsLeft(left), expected) << left;
}

struct ViewCase {
  const char* name;
  AdKind kind;
  double secondsLeft;
  bool countdownDone;
  // Changes the text only once a rewarded countdown is done: with true, that advert still reads
  // "5" at its start.
  bool rewardGranted;
  const char* countdown;
  bool closable;
};

TEST(AdOverlayViewTest, CountdownAndCloseRulePerKind) {
  // 5 s adverts, 2 s interstitial grace.
  const ViewCase cases[] = {
      {"rewarded at its start", AdKind::Rewarded, 5.0, false, true, "5", false},
      {"rewarded in its last second", AdKind::Rewarded, 0.01, false, true, "1", false},
      {"rewarded ran out, granted", AdKind::Rewarded, 0.0, true, true, "Reward granted", true},
      {"rewarded ran out, withheld", AdKind::Rewarded, 0.0, true, false, "", true},
      {"interstitial within its grace", AdKind::Interstitial, 3.01, false, false, "4", false},
      {"interstitial after its grace", AdKind::Interstitial, 3.0, false, false, "3", true},
      {"interstitial ran out", AdKind::Interstitial, 0.0, true, true, "", true},
  };
  // With 3.01 s left only 1.99 s have passed, so the interstitial stays shut; with 3.0 s left
  // exactly 2 have, and it closes.
  const AdOverlayTiming timing{std::chrono::seconds(5), std::chrono::seconds(2)};
  for (const ViewCase& c : cases) {
    ShowingAdvert advert{c.kind, "unit", "placement", c.secondsLeft, c.countdownDone};
    AdOverlayView view = ViewOf(advert, timing, c.rewardGranted);
    EXPECT_EQ(view.countdown, c.countdown) << c.name;
    EXPECT_EQ(view.closable, c.closable) << c.name;
    EXPECT_EQ(view.title, c.kind == AdKind::Rewarded ? "Rewarded advert" : "Advert") << c.name;
  }
}

TEST(AdOverlayViewTest, SourceNamesThePlacementOnlyWhenThereIsOne) {
  const AdOverlayTiming timing{std::chrono::seconds(5), std::chrono::seconds(2)};
  EXPECT_EQ(ViewOf({AdKind::Interstitial, "inter-unit", "return_to_menu", 5.0, false}, timing, false).source,
            "inter-unit | return_to_menu");
  EXPECT_EQ(ViewOf({AdKind::Interstitial, "inter-unit", "", 5.0, false}, timing, false).source, "inter-unit");
}

}  // namespace
}  // namespace redline::app
