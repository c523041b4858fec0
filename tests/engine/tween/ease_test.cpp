/*
 * Checks the easing curves behind Evaluate(ease, t) from several sides. A table groups the In, Out
 * and InOut form of each family, and the first two tests walk it to check exact end points,
 * clamping and the symmetry between the forms. Symmetry alone would not notice two families being
 * swapped, so a second table pins single values. The last test covers curves that leave the 0 to 1
 * range and one that must not.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace redline::tween {
namespace {

struct Family {
  const char* name;
  Ease in;
  Ease out;
  Ease inOut;
  // Back and Elastic use their own overshoot and period for InOut.
  bool inOutIsScaledIn = true;
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  return families;
}

TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  std::vector<Ease> all = {Ease::Linear};
  // Linear plus ten families of three makes 31 curves.
  for (const Family& family : Families()) all.insert(all.end(), {family.in, family.out, family.inOut});
  for (Ease ease : all) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    // Out-of-range progress is clamped rather than extrapolated.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  }
}

// In and Out are mirror images, InOut is point-symmetric about (0.5, 0.5):
// a wrong sign or exponent in any formula breaks one of these.
TEST(EaseTest, InOutAndInOutFormulasAreConsistentWithEachOther) {
  for (const Family& family : Families()) {
    SCOPED_TRACE(family.name);
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // With Quad at t = 0.25, In gives 0.0625 and Out at 0.75 gives 0.9375, which add up to 1.
      EXPECT_NEAR(Evaluate(family.in, t), 1.0f - Evaluate(family.out, 1.0f - t), 1e-4f) << "t=" << t;
      EXPECT_NEAR(Evaluate(family.inOut, t), 1.0f - Evaluate(family.inOut, 1.0f - t), 1e-4f) << "t=" << t;
      // The first half of InOut is In at double speed.
      if (family.inOutIsScaledIn && t < 0.5f) {
        // With Quad at t = 0.25, InOut gives 0.125, half of In at 0.5, which is 0.25.
        EXPECT_NEAR(Evaluate(family.inOut, t), Evaluate(family.in, 2.0f * t) / 2.0f, 1e-4f);
      }
    }
    EXPECT_NEAR(Evaluate(family.inOut, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(EaseTest, KnownMidpointValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Expected values follow from the formulas: InCubic is 0.5^3 = 0.125, InExpo is 2^-5 = 0.03125,
  // and OutCirc is sqrt(1 - 0.25) = 0.86603.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutCirc, 0.5f, 0.86603f},
      {Ease::InBack, 0.5f, -0.08770f}, {Ease::OutBounce, 0.5f, 0.76563f}, {Ease::InOutQuad, 0.25f, 0.125f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f)
        << "ease " << static_cast<int>(c.ease) << " t=" << c.t;
  }
}

TEST(EaseTest, BackAndElasticOvershootWhileBounceStaysInRange) {
  // Both extremes start at 0 and are gathered over the sweep, so the checks after the loop need
  // only one sample past each limit.
  float backMax = 0.0f;
  float elasticMin = 0.0f;
  for (float t = 0.01f; t < 1.0f; t += 0.01f) {
    backMax = std::max(backMax, Evaluate(Ease::OutBack, t));
    elasticMin = std::min(elasticMin, Evaluate(Ease::InElastic, t));
    EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
    EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f);
  }
  EXPECT_GT(backMax, 1.05f);
  EXPECT_LT(elasticMin, -0.01f);
}

}  // namespace
}  // namespace redline::tween
