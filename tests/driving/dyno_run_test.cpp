// A garage run on the dyno: the stamina drain and its cut, recovery, the
// gear windows with their fire effects, the lean and the wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/driving/acceleration_system.h"
#include "game/driving/gear_windows.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

using FXType = GlobalManager::FXType;
constexpr int kStamina = int(GlobalManager::UpgradeType::Stamina);
constexpr int kPower = int(GlobalManager::UpgradeType::Power);
constexpr float kDt = DynoScene::kFrameSeconds;

TEST(DynoRun, WithoutUpgradesLastsTwoSecondsAndIsCutInTheFrameStaminaReachesOne) {
  DynoScene dyno;
  dyno.Press();
  int frames = 0;
  while (dyno.stamina().value() < 1.0f && frames < 200) {
    dyno.Frame();
    ++frames;
    if (dyno.stamina().value() < 1.0f) {
      ASSERT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u) << "frame " << frames;
    }
  }
  // 120 frames of 1/60 s; float sums of 0.5 * dt leave the 120th just short of 1.
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u) << "cut in the same frame";
  EXPECT_EQ(dyno.staminaMask().padding, Vector4(0.0f, 0.0f, 0.0f, 0.0f)) << "the bar is full";

  // Still holding the finger: revving does not resume.
  dyno.Frame(10);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u);
  EXPECT_LT(dyno.stamina().value(), 1.0f);
  // Releasing after the cut has nothing left to end.
  dyno.Release();
  EXPECT_NO_THROW(dyno.Frame());
}

TEST(DynoRun, StaminaUpgradesStretchTheRun) {
  DynoSceneOptions options;
  options.upgrades[kStamina] = 10;  // divisor 1.7
  DynoScene dyno(options);
  dyno.Press();
  dyno.Frame(200);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u) << "3.4 s to spend";
  EXPECT_NEAR(dyno.stamina().value(), 200 * 0.5f * kDt / 1.7f, 1e-4f);
  dyno.Frame(5);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u);
}

float StaminaAfterTenFrames(int earningStates) {
  DynoScene dyno;
  dyno.Frame();
  for (int i = 0; i < earningStates; ++i)
    dyno.AddRequest(Ecs::EarningMoneyState{.timer = 0.5f, .isRace = false});
  dyno.Frame(10);
  return dyno.stamina().value();
}

TEST(DynoRun, TwoEarningStatesDrainTwiceAsFast) {
  const float one = StaminaAfterTenFrames(1);
  EXPECT_NEAR(one, 10 * 0.5f * kDt, 1e-6f);
  EXPECT_NEAR(StaminaAfterTenFrames(2), 2 * one, 1e-6f);
}

TEST(DynoRun, ReleasedStaminaRecoversAndTheBikeSettles) {
  DynoScene dyno;
  dyno.Press();
  dyno.Frame(60);
  const float leaned = dyno.bikeModel().localEulerAngles().x;
  EXPECT_LT(std::remainder(leaned, 360.0f), -0.1f) << "the bike leans back while revving";
  const float spent = dyno.stamina().value();
  dyno.Release();
  dyno.Frame();
  EXPECT_NEAR(dyno.stamina().value(), spent - 0.45f * kDt, 1e-6f);
  dyno.Frame(120);
  EXPECT_EQ(dyno.stamina().value(), 0.0f);
  EXPECT_NEAR(std::remainder(dyno.bikeModel().localEulerAngles().x, 360.0f), 0.0f, 0.01f);
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n0mph");
}

// Upgrades that make full stamina worth 0.99: the first gear window opens
// around s = 0.45. The chopper (bike 2) has two exhaust tips.
DynoSceneOptions StrongBike() {
  DynoSceneOptions options;
  options.upgrades[kStamina] = 20;
  options.upgrades[kPower] = 20;
  options.saved = [] {
    PreferenceStore::Instance().SetInt("LEVEL", 2);  // bike 2 is unlocked from level 2 on
    GlobalManager::SetCurrentBike(2);
  };
  return options;
}

TEST(DynoRun, EnteringFirstGearWindowShiftsAndRaisesFirePerOffset) {
  DynoScene dyno(StrongBike());
  dyno.stamina().SetValue(0.45f);
  dyno.Press();
  dyno.Frame();

  EXPECT_EQ(dyno.player().currentGear, 1);
  EXPECT_EQ(dyno.text("GearText").text, "GEAR\n2");
  // Held at the window's floor minus one gear's cost: 0.42f - 0.08f = 0.33999997.
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n50mph");
  EXPECT_EQ(GlobalManager::GetSpeed(0.42f - 0.08f), 50);
  const auto fire = dyno.FxRequests(FXType::ChangeGear);
  const std::vector<Vector3>& offsets = dyno.player().fireOffsets;
  ASSERT_EQ(offsets.size(), 2u);
  ASSERT_EQ(fire.size(), offsets.size());
  const Vector3 bike = dyno.bikeModel().position();
  for (std::size_t i = 0; i < fire.size(); ++i) EXPECT_EQ(fire[i].pos, bike + offsets[i]) << i;
  for (const auto& request : fire) {
    EXPECT_EQ(request.transform.get(), &dyno.bikeModel());
    EXPECT_EQ(request.timer, 1.0f);
    EXPECT_EQ(request.count, 0);
  }
  // The rollers turn by 100 * v degrees a frame, the second one backwards.
  EXPECT_NEAR(dyno.object("DynoRoller0").transform().localEulerAngles().x, 34.0f, 0.01f);
  EXPECT_NEAR(std::remainder(dyno.object("DynoRoller1").transform().localEulerAngles().x, 360.0f), -34.0f,
              0.01f);
  EXPECT_NEAR(dyno.backWheel().localEulerAngles().x, 34.0f, 0.01f);

  // Staying in the gear raises nothing more.
  dyno.ClearFxRequests();
  dyno.Frame();
  EXPECT_EQ(dyno.player().currentGear, 1);
  EXPECT_TRUE(dyno.FxRequests(FXType::ChangeGear).empty());
}

TEST(DynoRun, GearsClimbThroughTheWindowsAndDropToFirstOnlyBelowTheFloor) {
  DynoSceneOptions options;
  options.upgrades[kStamina] = 40;  // full stamina is worth 3.51: every window is reached
  options.upgrades[kPower] = 40;
  DynoScene dyno(options);
  dyno.Press();
  std::vector<int> seen;
  for (int frame = 0; frame < 1200; ++frame) {
    dyno.Frame();
    if (dyno.Count<Ecs::EarningMoneyState>() == 0) break;
    const int gear = dyno.player().currentGear;
    if (seen.empty() || seen.back() != gear) seen.push_back(gear);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(dyno.text("GearText").text, "GEAR\n6");
  EXPECT_EQ(dyno.FxRequests(FXType::ChangeGear).size(), dyno.player().fireOffsets.size() * 5u);

  dyno.Release();
  dyno.ClearFxRequests();
  dyno.Frame(400);
  EXPECT_EQ(dyno.player().currentGear, 0);
  EXPECT_EQ(dyno.text("GearText").text, "GEAR\n1");
  EXPECT_FALSE(dyno.FxRequests(FXType::ChangeGear).empty());
}

TEST(GearWindows, AreOpenOnBothEnds) {
  const AccelerationSystem dyno;
  const float width = dyno.gearSpeedOffset;
  struct Case {
    float speed;
    int gear;
  };
  const float first = dyno.gearChangeSpeed[1];
  const float firstTop = first + width;
  const Case cases[] = {
      {first, 0},
      {std::nextafter(first, 1.0f), 1},
      {std::nextafter(firstTop, 0.0f), 1},
      {firstTop, 0},
      {0.6f, 0},  // between windows: no gear is picked, the current one holds
      {0.85f, 0},
      {0.9f, 2},
      {1.25f, 3},
      {1.75f, 4},
      {2.0f, 0},
      {2.05f, 5},
      {2.08f + 0.001f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindGearWindow(dyno.gearChangeSpeed, width, c.speed), c.gear) << "speed " << c.speed;
}

TEST(GearWindows, GearCoefficients) {
  const float expected[] = {0.0f, 0.2f, 0.3f, 0.35f, 0.4f, 0.5f, 0.0f};
  for (int gear = 0; gear <= 6; ++gear)
    EXPECT_EQ(AccelerationSystem::GetGearCof(gear), expected[gear]) << gear;
  EXPECT_EQ(AccelerationSystem::GetGearCof(-1), 0.0f);
}

TEST(DynoRun, UnlimitedStaminaHoldsTheBarFullUntilTheBoostEnds) {
  DynoScene dyno;
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostUnlimitedStaminaState{.timer = 3.0f});
  dyno.Press();
  dyno.Frame(150);
  EXPECT_EQ(dyno.stamina().value(), 1.0f);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u);
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n22mph");
  // The boost runs out while the finger is still down: the run is cut at once.
  while (dyno.Count<Ecs::BoostUnlimitedStaminaState>() > 0) dyno.Frame();
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u) << "the boost is seen in the frame it is removed";
  dyno.Frame();
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 0u);
  EXPECT_EQ(dyno.player().topSpeed, 22) << "the cut after the boost is an exhaustion";
}

}  // namespace
}  // namespace redline::testing
