// The dyno model's arithmetic on its own, without a scene: one step from a
// table of situations, and whole runs stepped frame by frame.
#include "game/driving/dyno_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace redline {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct StepCase {
  std::string name;
  DynoInputs in;
  DynoState previous;
  // Expected:
  float stamina;
  float speed;
  int gear;
  bool gearChanged;
  BikeMotion motion;
  int mph;
  bool spent = false;
  bool cut = false;
  bool recorded = false;
  int topSpeed = 0;
};

DynoInputs Inputs(std::vector<bool> earningIsRace, int staminaLevel = 0, int powerLevel = 0) {
  return {.dt = kDt,
          .staminaLevel = staminaLevel,
          .powerLevel = powerLevel,
          .earningIsRace = std::move(earningIsRace),
          .unlimitedStamina = false,
          .idleRpm = 812};
}

DynoInputs Boosted(DynoInputs in) {
  in.unlimitedStamina = true;
  return in;
}

std::vector<StepCase> StepCases() {
  using enum BikeMotion;
  // With 20 stamina and 20 power levels the speed is 0.99 x the stamina.
  // clang-format off
  return {
      // name, inputs, previous {stamina, gear, top speed},
      //   stamina, speed, gear, gear changed, motion, mph, [spent, cut, recorded, top speed]
      {"idle", Inputs({}), {0.0f, 0, 0},
       0.0f, 0.0f, 0, false, Still, 0},
      {"recovering settles the bike", Inputs({}), {0.5f, 0, 0},
       0.5f - 0.45f * kDt, 0.0739f, 0, false, Settle, 11},
      {"recovery stops at fresh", Inputs({}), {0.005f, 0, 0},
       0.0f, 0.0f, 0, false, Settle, 0},
      {"a garage run drains and leans", Inputs({false}), {0.2f, 0, 0},
       0.2f + 0.5f * kDt, 0.03125f, 0, false, Lean, 4},
      {"a race drains slower, stamina levels slower still", Inputs({true}, 10), {0.0f, 0, 0},
       0.15f * kDt / 1.7f, 0.00022f, 0, false, Lean, 0},
      {"two earning states drain twice", Inputs({false, false}), {0.0f, 0, 0},
       2.0f * 0.5f * kDt, 0.0025f, 0, false, Lean, 0},
      {"spent: the run is cut and the top speed recorded", Inputs({false}), {0.999f, 0, 10},
       1.0f, 0.15f, 0, false, Lean, 22, true, true, true, 22},
      {"spent at the old top speed records nothing", Inputs({false}), {0.999f, 0, 22},
       1.0f, 0.15f, 0, false, Lean, 22, true, true, false, 22},
      {"spent under the boost: held full, not cut", Boosted(Inputs({false})), {0.999f, 0, 10},
       1.0f, 0.15f, 0, false, Lean, 22, true, false, false, 10},
      {"a race at full stamina goes on", Inputs({true}), {1.0f, 0, 10},
       1.0f, 0.15f, 0, false, Lean, 22, false, false, false, 10},
      {"revving into gear 2's window shifts and holds its speed", Inputs({false}, 20, 20), {0.45f, 0, 0},
       0.45f + 0.5f * kDt / 2.4f, 0.33999997f, 1, true, Lean, 50},
      {"coasting through a window shifts without holding", Inputs({}, 20, 20), {0.46f, 0, 0},
       0.46f - 0.45f * kDt, 0.368f, 1, true, Settle, 55},
      {"between windows the gear holds and costs speed", Inputs({}, 20, 20), {0.6075f, 1, 0},
       0.6f, 0.514f, 1, false, Settle, 77},
      {"below the first threshold the gear drops to 0", Inputs({}), {0.0f, 3, 0},
       0.0f, 0.0f, 0, true, Still, 0},
      {"far past the last window: mph capped", Inputs({true}, 50, 50), {1.0f, 5, 0},
       1.0f, 5.0f, 5, false, Lean, 280},
  };
  // clang-format on
}

TEST(DynoModel, OneStepFromEachSituation) {
  for (const StepCase& c : StepCases()) {
    SCOPED_TRACE(c.name);
    const DynoFrame frame = StepDyno(c.in, c.previous);
    EXPECT_FLOAT_EQ(frame.state.stamina, c.stamina);
    EXPECT_NEAR(frame.speed, c.speed, 1e-4f);
    EXPECT_EQ(frame.state.gear, c.gear);
    EXPECT_EQ(frame.gearChanged, c.gearChanged);
    EXPECT_EQ(frame.bikeMotion, c.motion);
    EXPECT_EQ(frame.mph, c.mph);
    EXPECT_EQ(frame.earning, !c.in.earningIsRace.empty());
    EXPECT_EQ(frame.staminaSpent, c.spent);
    EXPECT_EQ(frame.runCut, c.cut);
    EXPECT_EQ(frame.topSpeedRecorded, c.recorded);
    EXPECT_EQ(frame.state.topSpeed, c.topSpeed);
  }
}

TEST(DynoModel, NeedleRpmAndWheels) {
  struct Case {
    std::string name;
    DynoInputs in;
    DynoState previous;
    float needle;
    int rpm;
    float wheelDegrees;
    float leanDegrees;
  };
  // clang-format off
  const Case cases[] = {
      // name, inputs, previous, needle, rpm, wheel degrees, lean degrees
      // The idle pick is the whole number at rest.
      {"idle", Inputs({}), {0.0f, 0, 0}, 0.0f, 812, 0.0f, 0.0f},
      // The needle reads the speed before the gear's cost, in the previous gear.
      {"gear 1 between windows", Inputs({}, 20, 20), {0.6075f, 1, 0}, 0.594f - 0.3f + 0.2f, 5844, 51.4f, 0.0f},
      {"revving leans by 5 degrees a needle", Inputs({false}), {0.2f, 0, 0}, 0.03125f, 1130, 3.125f,
       -5.0f * 0.03125f},
      // Full needle is 11000 whatever the idle pick; the wheels stop at 100.
      {"full needle", Inputs({true}, 50, 50), {1.0f, 5, 0}, 1.0f, 11000, 100.0f, -5.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DynoFrame frame = StepDyno(c.in, c.previous);
    EXPECT_NEAR(frame.needle, c.needle, 1e-4f);
    EXPECT_EQ(frame.rpm, c.rpm);
    EXPECT_NEAR(frame.wheelDegrees, c.wheelDegrees, 1e-2f);
    EXPECT_NEAR(frame.leanDegrees, c.leanDegrees, 1e-4f);
  }
}

// Steps a garage run held from fresh until the stamina cuts it.
struct HeldRun {
  std::vector<DynoFrame> frames;
  float seconds() const { return float(frames.size()) * kDt; }
};

HeldRun HoldUntilCut(int staminaLevel, int powerLevel) {
  HeldRun run;
  DynoState state;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    run.frames.push_back(StepDyno(Inputs({false}, staminaLevel, powerLevel), state));
    state = run.frames.back().state;
    if (run.frames.back().runCut) break;
  }
  return run;
}

TEST(DynoModel, AHeldRunLastsTwoSecondsAndEachStaminaLevelAddsSevenPercent) {
  struct Case {
    int staminaLevel;
    float seconds;
  };
  for (const Case c : {Case{0, 2.0f}, Case{10, 3.4f}, Case{25, 5.5f}}) {
    const HeldRun run = HoldUntilCut(c.staminaLevel, 0);
    EXPECT_NEAR(run.seconds(), c.seconds, 1.5f * kDt) << "stamina level " << c.staminaLevel;
    EXPECT_TRUE(run.frames.back().runCut);
    EXPECT_EQ(run.frames.back().mph, 22) << "speed without power upgrades tops out at 0.15";
  }
}

TEST(DynoModel, AHeldRunShiftsOnceIntoEachWindowItPasses) {
  const HeldRun run = HoldUntilCut(20, 20);  // tops out at speed 0.99: windows of gears 2 and 3
  std::vector<int> shifts;
  for (const DynoFrame& frame : run.frames) {
    if (!frame.gearChanged) continue;
    shifts.push_back(frame.state.gear);
    // While revving through a window the shown speed is that window's floor
    // less the gear's cost, exactly as single precision has it.
    EXPECT_EQ(frame.speed, frame.state.gear == 1 ? 0.33999997f : 0.85f - 0.16f);
  }
  EXPECT_EQ(shifts, (std::vector<int>{1, 2}));
  const DynoFrame& last = run.frames.back();
  EXPECT_TRUE(last.runCut);
  EXPECT_TRUE(last.topSpeedRecorded);
  EXPECT_EQ(last.mph, 124) << "0.99 less two gears' cost";
  EXPECT_EQ(last.state.topSpeed, 124);
  EXPECT_EQ(last.state.gear, 2);
}

TEST(DynoModel, ASpentBarRecoversInAboutTwoAndAQuarterSeconds) {
  DynoState state{.stamina = 1.0f, .gear = 0, .topSpeed = 0};
  int frames = 0;
  while (state.stamina > 0.0f && frames < 600) {
    const DynoFrame frame = StepDyno(Inputs({}), state);
    EXPECT_EQ(frame.bikeMotion, BikeMotion::Settle);
    EXPECT_LE(frame.state.stamina, state.stamina);
    state = frame.state;
    ++frames;
  }
  EXPECT_NEAR(float(frames) * kDt, 1.0f / 0.45f, 1.5f * kDt);
  EXPECT_EQ(StepDyno(Inputs({}), state).bikeMotion, BikeMotion::Still) << "a fresh bike stays still";
}

}  // namespace
}  // namespace redline
