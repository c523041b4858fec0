// Fitted parts stay fitted: a saved part is shiny again on a new scene and
// whenever the bike model is made anew and the bike reloaded (InitEvent).
#include <gtest/gtest.h>

#include "game/scenes/dyno_bike.h"
#include "tests/progression/tuning/tuning_scene.h"
#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

TEST(TuningLook, APartBoughtIsShinyAgainInANewSceneOnTheSameSave) {
  TempDir dir("redline-tuning");
  DynoSceneOptions options = TuningGame();
  options.saveFile = dir.File("save.db");
  {
    DynoScene first(options);
    first.Frame();
    first.AddRequest(Ecs::TuningEvent{.type = PartType::Seat, .isRust = false});
    first.Frame();
  }
  DynoScene second(options);
  second.Frame();
  EXPECT_EQ(LookOf(second, PartType::Seat), FittedLook(second));
  EXPECT_NE(LookOf(second, PartType::Tank), FittedLook(second));
}

TEST(TuningLook, AReloadDressesTheSavedPartsOfANewModel) {
  DynoSceneOptions options = TuningGame();
  options.saved = [] {
    std::array<bool, GameSettings::kTuningPartCount> tunings{};
    tunings[static_cast<std::size_t>(PartType::FrontWheel)] = true;
    tunings[static_cast<std::size_t>(PartType::Steering)] = true;
    GlobalManager::SaveBike({}, tunings);
  };
  DynoScene dyno(options);
  dyno.Frame();

  // A new copy of the bike with nothing fitted, as a bike change puts one on
  // the dyno, then the reload that follows it.
  const Bike& bike = *Game(dyno).bikes.at(0);
  PutBikeOnDyno(dyno.engine().scene(), dyno.object("Player").transform(), bike, dyno.player(), {});
  ASSERT_NE(LookOf(dyno, PartType::Steering), FittedLook(dyno));
  dyno.AddRequest(Ecs::InitEvent{});
  dyno.Frame();

  EXPECT_EQ(LookOf(dyno, PartType::Steering), FittedLook(dyno));
  EXPECT_EQ(LookOf(dyno, PartType::FrontWheel), FittedLook(dyno));
  EXPECT_EQ(LookOf(dyno, PartType::BackWheel), FittedLook(dyno)) << "the wheels are fitted as a pair";
  EXPECT_NE(LookOf(dyno, PartType::Tank), FittedLook(dyno));
  EXPECT_EQ(dyno.Count<Ecs::InitEvent>(), 1u) << "the bike system destroys the reload request";
}

}  // namespace
}  // namespace redline::testing
