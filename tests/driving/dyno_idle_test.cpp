/*
 * Runs a fresh scene for 60 frames with the throttle untouched and checks after each that the
 * gauges stay at rest while the rpm label and the engine sound follow the player's one idle value.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/graphics/engine_sound_generator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

TEST(DynoIdle, NeedleRestsAndTheRpmNumberFlickersOverTheIdleRange) {
  DynoScene dyno;
  std::set<std::string> shown;
  for (int frame = 0; frame < 60; ++frame) {
    dyno.Frame();
    EXPECT_NEAR(dyno.rpmArrow().localEulerAngles().z, 105.0f, 1e-3f);
    EXPECT_FLOAT_EQ(dyno.rpmFiller().fillAmount(), 0.16f);
    EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n0mph");
    const int rpm = dyno.player().rpm;
    EXPECT_GE(rpm, 800);
    EXPECT_LE(rpm, 869);
    EXPECT_EQ(dyno.text("RpmText").text, "RPM\n" + std::to_string(rpm));
    EXPECT_FLOAT_EQ(dyno.sound()->currentRpm, float(rpm));
    shown.insert(dyno.text("RpmText").text);
  }
  // Sixty draws over the 70 numbers from 800 to 869 are bound to repeat some, so the test asks for
  // more than 20 different labels, not 60.
  EXPECT_GT(shown.size(), 20u) << "the idle number is drawn anew every frame";
  EXPECT_EQ(dyno.staminaMask().padding, Vector4(0.0f, 0.0f, 300.0f, 0.0f)) << "the bar is hidden when fresh";
}

}  // namespace
}  // namespace redline::testing
