// The dyno model while a race event exists: the one-frame race begin, the
// scripted countdown rev (also what the engine sound hears) and the race's
// own earning state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/driving/acceleration_system.h"
#include "game/world/ecs_game_controller.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

using RaceState = GlobalManager::RaceState;
using FXType = GlobalManager::FXType;

AccelerationSystem& DynoModel(DynoScene& dyno) {
  for (const auto& member : dyno.controller().systems->Members())
    if (auto* system = dynamic_cast<AccelerationSystem*>(member.get())) return *system;
  throw std::logic_error("no AccelerationSystem in the schedule");
}

// Revs in the garage for a while, then a race request arrives.
struct RaceFixture : ::testing::Test {
  void SetUp() override {
    dyno.Press();
    dyno.Frame(50);
    ASSERT_GT(dyno.stamina().value(), 0.3f);
    dyno.ClearFxRequests();
    race = dyno.AddRaceEvent(RaceState::Begin);
  }
  void Step(RaceState next) {
    dyno.Frame();
    dyno.world().Get<Ecs::RaceEvent>(race).state = next;  // as the race system moves it on
  }
  DynoScene dyno;
  EcsEntity race;
};

TEST_F(RaceFixture, BeginResetsTheReadoutsOnce) {
  Step(RaceState::Start);
  EXPECT_EQ(dyno.stamina().value(), 0.0f);
  EXPECT_EQ(dyno.player().currentGear, 0);
  EXPECT_EQ(dyno.text("GearText").text, "GEAR\n1");
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n0mph");
  EXPECT_EQ(dyno.FxRequests(FXType::ChangeGear).size(), dyno.player().fireOffsets.size())
      << "the reset gear raises its fire";
}

TEST_F(RaceFixture, CountdownPlaysTheFiveStepRevAndFeedsItToTheSound) {
  Step(RaceState::Start);
  AccelerationSystem& model = DynoModel(dyno);
  std::vector<float> needle;  // rpmAccel after each frame
  float previous = model.rpmAccel;
  for (int frame = 0; frame < 300; ++frame) {
    dyno.Frame();
    // The step reads the value the tween left in the previous frame.
    const int rpm = int(std::floor(800.0f + 10200.0f * std::min(previous, 1.0f)));
    ASSERT_EQ(dyno.player().rpm, rpm) << "frame " << frame;
    ASSERT_EQ(dyno.sound()->currentRpm, float(rpm));
    ASSERT_GE(rpm, 800);
    ASSERT_LE(rpm, 8246);
    EXPECT_EQ(dyno.text("RpmText").text, "RPM\n" + std::to_string(rpm));
    EXPECT_NEAR(dyno.rpmFiller().fillAmount(), 0.16f + 0.73f * previous, 1e-6f);
    previous = model.rpmAccel;
    needle.push_back(previous);
  }
  // 0.05 at 1.5 s, up to 0.55 at 1.92 s, down to 0.25 at 3.07 s, up to 0.73
  // at 3.49 s, back to 0.05 at 4.54 s, where it stays.
  // The rev began in the race-begin frame, whose tween update counts too.
  auto at = [&](float seconds) { return needle[std::size_t(std::lround(seconds * 60.0f)) - 2]; };
  EXPECT_NEAR(at(1.5f), 0.05f, 1e-4f);
  EXPECT_NEAR(*std::max_element(needle.begin() + 80, needle.begin() + 150), 0.55f, 2e-3f);
  EXPECT_NEAR(*std::min_element(needle.begin() + 150, needle.begin() + 200), 0.25f, 2e-3f);
  EXPECT_NEAR(*std::max_element(needle.begin(), needle.end()), 0.73f, 2e-3f);
  EXPECT_EQ(at(4.6f), 0.05f);
  EXPECT_EQ(needle.back(), 0.05f);
  EXPECT_EQ(dyno.stamina().value(), 0.0f) << "the countdown leaves stamina alone";
}

TEST_F(RaceFixture, CountdownDialForNeedleValues) {
  Step(RaceState::Start);
  dyno.Frame(300);  // the scripted rev is over; the needle is ours to set
  AccelerationSystem& model = DynoModel(dyno);
  struct Case {
    float rpmAccel;
    int rpm;
    float degrees;
    float fill;
  };
  const Case cases[] = {
      {0.0f, 800, 105.0f, 0.16f},
      {0.73f, 8246, 105.0f - 230.0f * 0.73f, 0.16f + 0.73f * 0.73f},
      {-0.1f, 800, 105.0f, 0.16f - 0.073f},
      {1.5f, 11000, -125.0f, 1.0f},  // the number and needle stop at full; the fill clamps
  };
  for (const Case& c : cases) {
    model.rpmAccel = c.rpmAccel;
    dyno.Frame();
    EXPECT_EQ(dyno.player().rpm, c.rpm) << c.rpmAccel;
    EXPECT_EQ(dyno.sound()->currentRpm, float(c.rpm)) << c.rpmAccel;
    EXPECT_NEAR(std::remainder(dyno.rpmArrow().localEulerAngles().z - c.degrees, 360.0f), 0.0f, 1e-3f)
        << c.rpmAccel;
    EXPECT_NEAR(dyno.rpmFiller().fillAmount(), c.fill, 1e-6f) << c.rpmAccel;
  }
}

TEST_F(RaceFixture, ThrottleIsIgnoredWhileARaceEventExists) {
  dyno.Release();
  Step(RaceState::Start);
  ASSERT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u) << "the release came during the race";
  dyno.Press();
  dyno.Frame();
  dyno.Release();
  dyno.Frame();
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u);
}

TEST_F(RaceFixture, DrivingSpinsBothRaceBikesAndIsNeverCutAtFullStamina) {
  dyno.Release();
  Step(RaceState::Start);
  dyno.Frame();
  for (auto entry : dyno.world().Filter<Ecs::EarningMoneyState>()) dyno.world().DestroyEntity(entry);
  dyno.world().Get<Ecs::RaceEvent>(race).state = RaceState::Driving;
  dyno.AddRequest(Ecs::EarningMoneyState{.timer = 0.0f, .isRace = true});
  const int before = int(GlobalManager::GetMoney());

  dyno.Frame();
  // 0.15 * dt per frame: a race drains slowly.
  EXPECT_NEAR(dyno.stamina().value(), 0.15f * DynoScene::kFrameSeconds, 1e-7f);
  const float v = dyno.stamina().value() * 0.15f;
  for (const char* wheel :
       {"RacePlayerBackWheel", "RacePlayerFrontWheel", "RaceEnemyBackWheel", "RaceEnemyFrontWheel"}) {
    EXPECT_NEAR(dyno.object(wheel).transform().localEulerAngles().x, 300.0f * v, 1e-3f) << wheel;
  }

  dyno.Frame(60 * 8);
  EXPECT_EQ(dyno.stamina().value(), 1.0f);
  EXPECT_EQ(dyno.Count<Ecs::EarningMoneyState>(), 1u) << "the race, not the stamina, ends the run";
  EXPECT_EQ(dyno.text("SpeedText").text, "SPEED\n22mph");
  EXPECT_EQ(dyno.player().topSpeed, 0) << "races record no top speed";
  EXPECT_EQ(dyno.moneyManager().money, before) << "no income during a race";
  EXPECT_TRUE(dyno.FxRequests(FXType::AddMoney).empty());
}

}  // namespace
}  // namespace redline::testing
