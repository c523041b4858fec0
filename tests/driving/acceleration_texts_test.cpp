// The 3D labels of the garage: the acceleration times shown at start, and the
// top speed recorded when a run ends by exhaustion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/text_mesh.h"
#include "engine/ui/slider.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

constexpr int kStamina = int(GlobalManager::UpgradeType::Stamina);
constexpr int kPower = int(GlobalManager::UpgradeType::Power);
constexpr int kSilentPower = int(GlobalManager::UpgradeType::SilentPower);

// A blink fades a label out within its first 0.4 s; watches a few frames.
std::vector<bool> BlinkWithinAFewFrames(DynoScene& dyno, std::vector<const char*> labels) {
  // A flag stays set once its label has dipped, so one that fades back in still counts. All labels
  // are watched over the same 12 frames, about 0.2 s, since a second pass would look at later
  // frames.
  std::vector<bool> dipped(labels.size(), false);
  for (int frame = 0; frame < 12; ++frame) {
    dyno.Frame();
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (dyno.textMesh(labels[i]).color.a < 0.99f) dipped[i] = true;
  }
  return dipped;
}

bool BlinksWithinAFewFrames(DynoScene& dyno, const char* label) {
  return BlinkWithinAFewFrames(dyno, {label})[0];
}

struct AccelerationCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  int stamina;
  int power;
  int silentPower;
  const char* zeroToSixty;
  const char* sixtyToHundredTwenty;
  bool firstBlinks;
  bool secondBlinks;
};

class AccelerationTexts : public ::testing::TestWithParam<AccelerationCase> {};

TEST_P(AccelerationTexts, ShowAndBlinkAtStart) {
  const AccelerationCase& c = GetParam();
  DynoSceneOptions options;
  options.upgrades[kStamina] = c.stamina;
  options.upgrades[kPower] = c.power;
  options.upgrades[kSilentPower] = c.silentPower;
  DynoScene dyno(options);
  // Written before the first frame, so a case can tell a second line left alone (Untimed) from one
  // rewritten with dashes (AtTheLimit).
  dyno.textMesh("Accel60to120Text").text = "previous";

  const std::vector<bool> blinks = BlinkWithinAFewFrames(dyno, {"Accel0to60Text", "Accel60to120Text"});
  EXPECT_EQ(dyno.textMesh("Accel0to60Text").text, c.zeroToSixty);
  EXPECT_EQ(dyno.textMesh("Accel60to120Text").text, c.sixtyToHundredTwenty);
  EXPECT_EQ(blinks[0], c.firstBlinks);
  EXPECT_EQ(blinks[1], c.secondBlinks);
}

INSTANTIATE_TEST_SUITE_P(
    Times, AccelerationTexts,
    ::testing::Values(
        // Too weak to time: the second line keeps what it showed, nothing blinks.
        AccelerationCase{"Untimed", 0, 0, 0, "0-60 MPH: ----", "previous", false, false},
        AccelerationCase{"Fast", 8, 44, 0, "0-60 MPH: 2.6", "60-120 MPH: 4.68", true, true},
        AccelerationCase{"SilentPowerCounts", 8, 40, 4, "0-60 MPH: 2.6", "60-120 MPH: 4.68", true, true},
        AccelerationCase{"Capped", 20, 40, 0, "0-60 MPH: 2", "60-120 MPH: 3.6", true, true},
        // At 2.7 s the second line is not timed and only the first blinks.
        AccelerationCase{"AtTheLimit", 8, 43, 0, "0-60 MPH: 2.7", "60-120 MPH: ----", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the throttle from the first frame until the run is cut.
void RunToExhaustion(DynoScene& dyno) {
  // The press only becomes an earning state during a frame, so frame 0 runs whatever the count
  // says. A run without upgrades takes about 120 frames, well inside the 400. The throttle is
  // still held on return.
  dyno.Press();
  for (int frame = 0; frame < 400 && (frame == 0 || dyno.Count<Ecs::EarningMoneyState>() > 0); ++frame)
    dyno.Frame();
  // A failure here returns only from this helper; the calling test carries on with its own checks.
  ASSERT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u) << "the run was never cut";
}

TEST(TopSpeed, LoadedAndShownAtStart) {
  DynoScene dyno;
  dyno.store().SetInt("TOP_SPEED", 137);
  dyno.Frame();
  EXPECT_EQ(dyno.player().topSpeed, 137);
  EXPECT_EQ(dyno.textMesh("TopSpeedText").text, "Top speed: 137 mph");
  EXPECT_TRUE(BlinksWithinAFewFrames(dyno, "TopSpeedText"));
}

struct TopSpeedCase {
  int stored;
  int expected;
  bool blinks;
};

class TopSpeedRecord : public ::testing::TestWithParam<TopSpeedCase> {};

// Without upgrades a run tops out at 0.15, shown as 22 mph.
TEST_P(TopSpeedRecord, OnlyAStrictlyHigherSpeedIsRecorded) {
  const TopSpeedCase& c = GetParam();
  DynoScene dyno;
  dyno.store().SetInt("TOP_SPEED", c.stored);
  RunToExhaustion(dyno);
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n22mph");
  EXPECT_EQ(dyno.player().topSpeed, c.expected);
  EXPECT_EQ(dyno.store().GetInt("TOP_SPEED"), c.expected);
  EXPECT_EQ(dyno.textMesh("TopSpeedText").text, "Top speed: " + std::to_string(c.expected) + " mph");
  // The label also blinks at start, but that is over by now, so a dip here comes from a new
  // record.
  EXPECT_EQ(BlinksWithinAFewFrames(dyno, "TopSpeedText"), c.blinks);
}

// Stored speeds around the run's 22 mph: zero, one below, equal and out of reach. Only the first
// two are replaced and blink.
INSTANTIATE_TEST_SUITE_P(Records, TopSpeedRecord,
                         ::testing::Values(TopSpeedCase{0, 22, true}, TopSpeedCase{21, 22, true},
                                           TopSpeedCase{22, 22, false}, TopSpeedCase{40, 40, false}));

TEST(TopSpeed, NotRecordedWhenTheThrottleIsReleasedEarly) {
  DynoScene dyno;
  dyno.Press();
  // About 1.7 s, short of the 2 s that empty the bar without upgrades, so it is the release that
  // ends the run.
  dyno.Frame(100);
  // Shows that the bike was moving; otherwise a top speed of 0 would prove nothing.
  EXPECT_NE(dyno.text("SpeedText").text, "SPEED\n0mph");
  dyno.Release();
  dyno.Frame(200);
  EXPECT_EQ(dyno.player().topSpeed, 0);
  EXPECT_FALSE(dyno.store().HasKey("TOP_SPEED"));
}

TEST(TopSpeed, NotRecordedUnderTheUnlimitedStaminaBoost) {
  DynoScene dyno;
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostUnlimitedStaminaState{30.0f});
  dyno.Press();
  // Long enough to empty the bar without upgrades, yet well inside the boost's 30 s. The run
  // therefore ends by the release, which records nothing although 22 beats 0.
  dyno.Frame(200);
  EXPECT_EQ(dyno.stamina().value(), 1.0f);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u) << "the boost keeps the run going";
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n22mph");
  dyno.Release();
  dyno.Frame();
  EXPECT_EQ(dyno.player().topSpeed, 0);
  EXPECT_FALSE(dyno.store().HasKey("TOP_SPEED"));
}

}  // namespace
}  // namespace redline::testing
