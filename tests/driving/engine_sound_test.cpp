// The engine-sound link: the generator hears the dyno's RPM every frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/world/providers.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

// These tests drive the scene frame by frame and compare the RPM the sound generator holds with
// the one the dyno gives the player. Two of them take the generator away, by clearing the
// reference or destroying its object, and use a short income boost to show that later systems
// still get their turn.
TEST(EngineSound, FollowsTheRpmWhileRevving) {
  DynoSceneOptions options;
  options.upgrades[int(GlobalManager::UpgradeType::Stamina)] = 20;
  options.upgrades[int(GlobalManager::UpgradeType::Power)] = 20;
  DynoScene dyno(options);
  dyno.Press();
  float highest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    dyno.Frame();
    ASSERT_EQ(dyno.sound()->currentRpm, float(dyno.player().rpm));
    highest = std::max(highest, dyno.sound()->currentRpm);
  }
  EXPECT_GT(highest, 5000.0f);
  EXPECT_LE(highest, 11000.0f);
}

// The systems after the sound link still run: the boost still counts down.
void ExpectTheScheduleGoesOn(DynoScene& dyno) {
  // 0.05 s is three frames of 1/60 s, so five leave room for rounding.
  dyno.AddRequest(Ecs::BoostIncomeState{.timer = 0.05f});
  dyno.Frame(5);
  EXPECT_EQ(dyno.Count<Ecs::BoostIncomeState>(), 0u);
}

TEST(EngineSound, WithoutAGeneratorNothingHappensAndNothingFails) {
  DynoScene dyno;
  dyno.object("Player").GetComponent<SoundProvider>()->value.soundController = {};
  log::Capture capture;
  dyno.Frame(10);
  ExpectTheScheduleGoesOn(dyno);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

TEST(EngineSound, ADestroyedGeneratorIsSkipped) {
  DynoScene dyno;
  dyno.Frame();
  // After one frame the reference is already in use; here it outlives its object.
  dyno.engine().scene().Destroy(dyno.object("EngineSound"));
  log::Capture capture;
  dyno.Frame(10);
  ExpectTheScheduleGoesOn(dyno);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 0);
}

}  // namespace
}  // namespace redline::testing
