// The drag race on the shipped game: the result decided by the upgrades, the
// countdown and the race's pieces on the road, the bookkeeping after a win or
// a loss (enemy, unlock picture, new bike, analytics) and the requests that
// must not start a race.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/store/preference_store.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "game/world/global_manager.h"
#include "hub/events_observer.h"
#include "tests/race/race_game.h"

namespace redline::testing {
namespace {

using toolkit::ProgressionStatus;
using RaceState = GlobalManager::RaceState;

// Converts seconds of race time into frame counts. The expected times below hold because the dyno
// scene advances by 1/60 s in each frame.
constexpr int kFramesPerSecond = 60;

// The bounds-checked at() makes a screen without its label throw and fail the test, instead of
// reading past the end of the list.
std::string Label(const std::vector<Ref<Text>>& labels, std::size_t i) {
  return labels.at(i)->text;
}

// "12.9s" gives 12.9. An empty label leaves nothing to parse, so std::stod throws and the test
// fails instead of going on with a made-up time.
double Seconds(const std::string& label) {
  return std::stod(label.substr(0, label.size() - 1));  // drops the "s"
}

// The turn about x in degrees, -180..180.
float Pitch(const Transform& transform) {
  // Euler angles come back as 0..360, so a bike reared up by 15 degrees reads 345 here and returns
  // -15. Callers negate the result to get the height of a wheelie.
  const float x = transform.localEulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

// One race and what it must show. The three texts are given together or are all nullptr; with a
// null playerTime the other two are not read. In the cases below playerStands equals won, and
// enemyStands is true from level 1 on.
struct OutcomeCase {
  const char* name;
  int level;
  int bike;
  int aboveDemand;
  bool won;
  const char* playerTime;  // nullptr: checked by the gap instead
  const char* enemyTime;
  const char* difference;
  bool playerStands;
  bool enemyStands;
};

// Parameterised on the case so that every row runs as a test of its own, with a fresh game and its
// own saved progress.
class RaceOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// Runs one whole race from the saved upgrades, then reads the labels it left on both result
// screens. Rows with fixed texts are compared literally; the others are checked by the distance
// between the two times, because a player far above the demand meets an enemy whose time is not
// fixed.
TEST_P(RaceOutcome, TheUpgradesDecideTheResultAndItsTimes) {
  const OutcomeCase& c = GetParam();
  RaceGame race({.level = c.level, .bike = c.bike, .aboveDemand = c.aboveDemand});
  const RaceSeen seen = race.Race();

  // Comparing the whole vector also proves that the race reported its end exactly once.
  ASSERT_EQ(seen.results, std::vector<bool>{c.won});
  const Ecs::GameComponent& game = race.game();
  for (std::size_t screen : {0u, 1u}) {  // the win and the lose screen show the same
    SCOPED_TRACE(screen);
    const std::string player = Label(game.playerTimeText, screen);
    const std::string enemy = Label(game.enemyTimeText, screen);
    if (c.playerTime != nullptr) {
      EXPECT_EQ(player, c.playerTime);
      EXPECT_EQ(enemy, c.enemyTime);
      EXPECT_EQ(Label(game.differenceTexts, screen), c.difference);
    } else {
      // Positive when the player is faster. The 1e-9 in the bounds absorbs the error of
      // subtracting two parsed decimals, so a gap of exactly 0.1 or 0.2 still passes.
      const double gap = Seconds(enemy) - Seconds(player);
      EXPECT_GE(gap, 0.1 - 1e-9) << player << " " << enemy;
      EXPECT_LE(gap, 0.2 + 1e-9) << player << " " << enemy;
      // The label shows player minus enemy, hence -gap. With 12.87s against 13s the gap is 0.13
      // plus floating-point noise, which "{}" would print in full; rounding to hundredths first
      // gives "-0.13s". No plus sign is needed, since the rows that get here are wins.
      EXPECT_EQ(Label(game.differenceTexts, screen), fmt::format("{}s", std::nearbyint(-gap * 100.0) / 100.0));
    }
  }
  EXPECT_EQ(seen.playerStood, c.playerStands);
  EXPECT_EQ(seen.enemyStood, c.enemyStands);
  // Three tracks take turns by level, so levels 0, 1 and 2 in the table cover each of them once.
  // The suffix marks the copy made for the race, as opposed to its template.
  EXPECT_EQ(seen.environment, fmt::format("RaceEnvironment{}(Clone)", c.level % 3));
}

// The last argument names each test after its row instead of its index. Those names must be unique
// and made of letters, digits or underscores for the test framework to accept them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceOutcome,
    ::testing::Values(
        // Level 0's base time is 13 s: exactly the demand runs it and wins by
        // the enemy's extra 0.04 s; one short is 0.1 s slower and loses.
        OutcomeCase{"ExactlyTheDemandWins", 0, 0, 0, true, "13s", "13s", "0s", true, false},
        OutcomeCase{"OneShortLoses", 0, 0, -1, false, "13.1s", "13s", "+0.1s", false, false},
        OutcomeCase{"OneAboveStaysOnTheBaseTime", 0, 0, 1, true, "12.9s", "13s", "-0.1s", true, false},
        OutcomeCase{"TwoAboveBringsTheEnemyClose", 0, 0, 2, true, nullptr, nullptr, nullptr, true, false},
        OutcomeCase{"FarAboveBringsTheEnemyClose", 0, 0, 30, true, nullptr, nullptr, nullptr, true, false},
        // From level 1 on the enemy rears up too, whoever wins.
        OutcomeCase{"LevelOneEnemyWheelies", 1, 1, 0, true, "10s", "10s", "0s", true, true},
        OutcomeCase{"LevelOneLosingPlayerStaysDown", 1, 0, -3, false, "10.3s", "10s", "+0.3s", false, true},
        OutcomeCase{"LevelTwoFarAbove", 2, 2, 12, true, nullptr, nullptr, nullptr, true, true}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// The bike catalogue bounds raceOffsetZ to 0.1 either way and the settings
// a race to 30 s: with the two bikes' pivots as far apart as those allow, the
// upgrades still decide the race, at the longest and the shortest race.
TEST(RaceSystem, RaceOffsetsWithinTheCataloguesBoundsNeverChangeTheOutcome) {
  // The two bikes get opposite offsets, so they stand up to 0.2 apart. That is the worst case to
  // hold against a win by 0.04 s.
  constexpr float kBound = 0.1f;
  struct Case {
    int raceTime;
    int aboveDemand;
    float playerOffset;  // the enemy's is the other way
    bool won;
  };
  // For each race length, one row sits exactly on the demand and must win, and one is a single
  // upgrade short and must lose: the two closest results on either side of the line.
  for (const Case& c : {Case{30, 0, kBound, true}, Case{30, -1, -kBound, false}, Case{4, 0, kBound, true},
                        Case{4, -1, -kBound, false}}) {
    SCOPED_TRACE(::testing::Message() << c.raceTime << " s, " << c.aboveDemand << " above the demand");
    RaceGame race({.level = 0, .bike = 0, .aboveDemand = c.aboveDemand});
    // Replaces level 0's base time of 13 s. It is set on the built game and before Race(), so the
    // race computes both runs from the new length.
    GlobalManager::gameSettings.raceTime[0] = c.raceTime;
    // The player rides bike 0, as saved above. Which other bike the enemy gets is not known before
    // the race draws it, so every other bike receives the opposite offset.
    const std::vector<Ref<Bike>>& bikes = race.game().bikes;
    for (std::size_t bike = 0; bike < bikes.size(); ++bike)
      bikes[bike]->raceOffsetZ = bike == 0 ? c.playerOffset : -c.playerOffset;
    EXPECT_EQ(race.Race().results, std::vector<bool>{c.won});
  }
}

// The result is repeated over several seeds because one run without an enemy wheelie could be the
// luck of the draw. Three upgrades above the demand make sure the player wins each time.
TEST(RaceSystem, LevelZeroNeverGivesTheEnemyAWheelie) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    RaceGame race({.aboveDemand = 3, .seed = seed});
    EXPECT_FALSE(race.Race().enemyStood);
  }
}

// The countdown, the cameras and both bikes on the road, frame by frame.
class RaceStart : public ::testing::Test {
 protected:
  // Exactly the demand: the player runs 13 s and the enemy 13.04 s, numbers the driving test
  // relies on. Entries 2 and 4 of the tunings are the fitted parts whose paint is checked on the
  // player's model.
  RaceStart() : race({.aboveDemand = 0, .tunings = {false, false, true, false, true}}) {}
  // Looks up the first race event afresh on each call, so the state read is the current one. It
  // needs an event in the world: call it after RequestRace() and before the race has ended.
  Ecs::RaceEvent& Running() { return race.dyno().world().Filter<Ecs::RaceEvent>().Get<Ecs::RaceEvent>(0); }
  RaceGame race;
};

// Watches six seconds, longer than the countdown, and notes each change of the text with its
// frame. The list therefore shows the order and the timing, and also any text that should not have
// appeared.
TEST_F(RaceStart, TheCountdownShowsThreeTwoOneGoASecondApart) {
  race.RequestRace();
  Text& counter = *race.game().counterText;
  std::vector<std::pair<std::string, int>> shown;  // each new text and the frame it came
  for (int frame = 1; frame <= 6 * kFramesPerSecond; ++frame) {
    race.dyno().Frame();
    // The first frame is recorded whatever the text is, which is why the list starts with the
    // empty text before the "3".
    if (shown.empty() || shown.back().first != counter.text) {
      shown.emplace_back(counter.text, frame);
      // Opaque, and its fade has begun within the frame.
      if (!counter.text.empty()) {
        EXPECT_GT(counter.color.a, 0.95f) << counter.text;
      }
    }
  }
  // The empty text and the four values. Five entries also mean that "GO!" stays in the label until
  // the end; it disappears through its alpha, as the last check shows.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].first, "");
  const char* values[] = {"3", "2", "1", "GO!"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[std::size_t(i) + 1].first, values[i]);
    // Frames 90, 150, 210 and 270, so "3" comes after 1.5 s and "GO!" after 4.5 s, give or take
    // one frame.
    EXPECT_NEAR(shown[std::size_t(i) + 1].second, 90 + 60 * i, 1) << values[i];
  }
  EXPECT_EQ(counter.color.a, 0.0f) << "GO! has faded out";
}

TEST_F(RaceStart, BothBikesStandOnTheirPivotsBehindTheLineAndTheRaceCameraFollows) {
  race.RequestRace();
  race.dyno().Frame();
  const Ecs::RaceEvent& running = Running();
  // A single frame takes the request through its setup and on to the countdown, so the pivots, the
  // cameras and the screens are already in place here.
  ASSERT_EQ(running.state, RaceState::Start);
  Transform& player = *running.playerBike;
  Transform& enemy = *running.enemyBike;
  // Each pivot holds the bike model as its one child. Rolling and rearing up move the pivot, and
  // the model follows as its child.
  ASSERT_EQ(player.childCount(), 1);
  ASSERT_EQ(enemy.childCount(), 1);
  Transform& playerModel = player.GetChild(0);
  EXPECT_NEAR(playerModel.position().x, 1.85f, 1e-5f);
  EXPECT_NEAR(enemy.GetChild(0).position().x, -1.5f, 1e-5f);
  EXPECT_NEAR(player.position().y - playerModel.position().y, 0.13f, 1e-5f);
  EXPECT_NEAR(player.position().z, -5.0f, 0.1f) << "rolled back five";

  const Ecs::CameraComponent& cameras = race.cameras();
  EXPECT_FALSE(cameras.garageCamera->gameObject().activeSelf());
  VirtualCamera& camera = *cameras.staticCamera;
  EXPECT_TRUE(camera.gameObject().activeSelf());
  EXPECT_EQ(LiveCamera(race.dyno().engine().scene()), &camera);
  EXPECT_EQ(camera.followOffset, Vector3(11.0f, 4.2f, 7.0f));
  // The camera follows the model rather than the pivot above it, so its offset is measured from
  // the bike itself.
  EXPECT_EQ(camera.follow.get(), &playerModel);
  EXPECT_EQ(camera.fieldOfView, 35.0f);
  for (const Ref<Slider>& bar : race.game().racerSliders) {
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->value(), 0.0f);
  }
  // Prize 500 on a fresh save: half of it on the lose screen.
  EXPECT_EQ(race.game().earnMoneyTexts[0]->text, "250");
  // Entry 0 belongs to the lose screen and entry 1 to the win screen. Both are filled at the
  // start, before the result is known.
  EXPECT_EQ(race.game().earnMoneyTexts[1]->text, "500");

  // The fitted body and engine wear the bike's first paint.
  const Bike& bike = *race.game().bikes[0];
  // Children 2 and 4 of the model are the parts fitted by the fixture's tunings; their material
  // must be the bike's paint 0.
  for (int part : {2, 4})
    EXPECT_EQ(playerModel.GetChild(part).gameObject().GetComponent<MeshRenderer>()->material.name,
              bike.colorMaterials[0]->name)
        << part;

  // 168 frames after the first one, so just past the 2.7 s of the roll and still well inside the
  // 4.5 s countdown: nothing but the roll has moved the bike yet.
  race.dyno().Frame(int(2.8f * kFramesPerSecond));
  EXPECT_NEAR(player.position().z, 0.0f, 1e-4f) << "rolled onto the line in 2.7 s";
}

TEST_F(RaceStart, TheEnemyWearsOnePaintOnEveryPartItOffersAndItsOwnRider) {
  race.RequestRace();
  race.dyno().Frame();
  // Drawn in the race's first frame. The number is also the index of the enemy's bike, and because
  // it starts at 1 the enemy never rides bike 0.
  const int enemy = GlobalManager::GetCurrentEnemy();
  ASSERT_GE(enemy, 1);
  const Bike& design = *race.game().bikes[std::size_t(enemy)];
  Transform& model = Running().enemyBike->GetChild(0);
  std::string paint;
  // Tuning button n paints child n + 1 of the model. Parts the design does not offer are skipped,
  // since they say nothing about the chosen paint.
  for (std::size_t button = 0; button < design.tuningAvailability.size(); ++button) {
    if (!design.tuningAvailability[button]) continue;
    const std::string& worn = model.GetChild(int(button) + 1).gameObject().GetComponent<MeshRenderer>()->material.name;
    // The first offered part sets the paint that the others must match. If the design offered
    // none, the name would stay empty and the lookup below would have nothing to find.
    if (paint.empty()) paint = worn;
    EXPECT_EQ(worn, paint) << "part " << button + 1;
  }
  bool isEnemyPaint = false;
  // Paints 1 to 6 count as an enemy's. Paint 0 is left out: it is the one the player's fitted
  // parts wear.
  for (int k = 1; k <= 6; ++k) isEnemyPaint |= design.colorMaterials[std::size_t(k)]->name == paint;
  EXPECT_TRUE(isEnemyPaint) << paint;

  // Without this frame the search below could return the rider that is being replaced, because a
  // destroyed object stays in the scene until the frame ends.
  race.dyno().Frame();  // the old rider is gone at the end of the frame
  Animator* rider = Running().enemyBike->gameObject().GetComponentInChildren<Animator>();
  ASSERT_NE(rider, nullptr);
  // The enemy's number names both the rider's animation state and the skin, so enemy 3 plays "3"
  // on "BikerSkin3(Clone)".
  EXPECT_EQ(rider->currentState(), std::to_string(enemy));
  EXPECT_EQ(rider->gameObject().name(), fmt::format("BikerSkin{}(Clone)", enemy));
}

TEST_F(RaceStart, AfterTheRaceTheGarageIsBackAndTheRaceIsGone) {
  // Created after the fixture has built the game, so it counts what the race logs and not what
  // start-up does.
  log::Capture lines;
  // The expected total is 4.5 + 6.5 + 0.3 = 11.3 s, or 678 frames, met to within 6 frames.
  const int frames = race.Race().frames;
  EXPECT_EQ(lines.CountAt(log::Level::Error), 0);
  EXPECT_EQ(lines.CountAt(log::Level::Warning), 0);
  // Decided at half of the player's 13 s run (the ease's three quarters),
  // after the 4.5 s countdown and the 0.3 s pause.
  EXPECT_NEAR(frames, (4.5 + 6.5 + 0.3) * kFramesPerSecond, 6);
  // Race() stops in the very frame that ended the race. One more frame lets the destroyed pivots
  // and the track leave the scene before they are looked for.
  race.dyno().Frame();
  const Ecs::CameraComponent& cameras = race.cameras();
  EXPECT_TRUE(cameras.garageCamera->gameObject().activeSelf());
  EXPECT_FALSE(cameras.staticCamera->gameObject().activeSelf());
  EXPECT_EQ(cameras.staticCamera->follow.get(), nullptr);
  for (const Ref<Slider>& bar : race.game().racerSliders) EXPECT_FALSE(bar->gameObject().activeSelf());
  // An earning state left behind would keep the dyno running after the race.
  EXPECT_EQ(race.Count<Ecs::EarningMoneyState>(), 0u);
  Scene& scene = race.dyno().engine().scene();
  for (const char* gone : {"PlayerRacePivot", "EnemyRacePivot", "RaceEnvironment0(Clone)"})
    EXPECT_EQ(scene.Find(gone), nullptr) << gone;
}

// Samples one drive at three moments. The frame counts add up: 83, then 56, then 42 more frames
// after the one that switched to driving, which is just over 3 s in all, so the steps cannot be
// reordered or changed one at a time.
TEST_F(RaceStart, WhileDrivingTheBarsFillTheCameraWidensAndThePlayerRearsUpAndLeans) {
  race.RequestRace();
  race.dyno().Frame();
  while (Running().state != RaceState::Driving) race.dyno().Frame();
  Transform& pivot = *Running().playerBike;
  Transform& model = pivot.GetChild(0);
  std::vector<Quaternion> parts;
  // The rotations are taken as the drive begins, before any part leans, and serve as the reference
  // for the 3 degrees measured later. Part n is stored at index n - 2.
  for (int part = 2; part <= 5; ++part) parts.push_back(model.GetChild(part).localRotation);

  // 1.4 s into the drive: reared up by a whole 12 to 27 degrees.
  race.dyno().Frame(int(1.4f * kFramesPerSecond) - 1);
  // Rearing up is a negative turn about x, hence the minus. The height is drawn in whole degrees,
  // so the value must lie close to an integer as well as inside the range.
  const float rise = -Pitch(pivot);
  EXPECT_NEAR(rise, std::round(rise), 0.05f);
  EXPECT_GE(rise, 12.0f - 0.05f);
  EXPECT_LE(rise, 27.0f + 0.05f);
  // 2.3 s: down again, and the parts 2 to 5 have leant back by 3 degrees.
  race.dyno().Frame(int(0.9f * kFramesPerSecond) + 2);
  EXPECT_NEAR(Pitch(pivot), 0.0f, 0.05f);
  for (int part = 2; part <= 5; ++part) {
    // Undoing the starting rotation leaves just the turn made since. Its angle is compared without
    // its axis, so the check covers how far a part has turned and not which way.
    const Quaternion turn = glm::inverse(parts[std::size_t(part - 2)]) * model.GetChild(part).localRotation;
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 3.0f, 0.05f) << part;
  }

  // 3 s: the bars by their runs' 86 %, the camera's first half-run widening.
  race.dyno().Frame(int(0.7f * kFramesPerSecond));
  const float driven = 3.0f;
  const float playerBar = race.game().racerSliders[0]->value();
  // The ease gives 1 - (1 - t)^2. For the player t = 3 / 11.18 = 0.268, so the bar stands at about
  // 0.465.
  EXPECT_NEAR(playerBar, tween::Evaluate(tween::Ease::OutQuad, driven / (13.0f * 0.86f)), 0.01f);
  EXPECT_NEAR(race.game().racerSliders[1]->value(), tween::Evaluate(tween::Ease::OutQuad, driven / (13.04f * 0.86f)),
              0.01f);
  // At 3 s the enemy's bar stands at about 0.463, a difference smaller than the 0.01 tolerance
  // above. This comparison is what shows that the faster player is really ahead.
  EXPECT_GT(playerBar, race.game().racerSliders[1]->value());
  // 3.3 + 42 = 45.3 degrees at the widest. After 3 of the 6.5 s the ease has covered 0.71 of the
  // way up from 35, so the view is about 42.3 degrees wide.
  const float wide = 11.0f * 0.3f + 42.0f;  // 11 upgrades, the level's demand
  EXPECT_NEAR(race.cameras().staticCamera->fieldOfView,
              35.0f + (wide - 35.0f) * tween::Evaluate(tween::Ease::OutQuad, driven / 6.5f), 0.1f);
}

// Goes through the pointer and the UI where the other tests add the request directly, so it also
// covers the button's own wiring and the switch of screens.
TEST(RaceSystem, TheRaceButtonRunsARaceToItsResultScreen) {
  RaceGame race;
  const Vector2 button = ScreenCenter(race.dyno().object("RaceButton"));
  race.dyno().engine().input().QueuePointerDown(button);
  race.dyno().Frame();
  // Press and release arrive in separate frames, as a real tap does. The single race event
  // expected below shows that one tap makes one request.
  race.dyno().engine().input().QueuePointerUp(button);
  race.dyno().Frame();
  ASSERT_EQ(race.Count<Ecs::RaceEvent>(), 1u);
  EXPECT_TRUE(race.dyno().object("RaceScreen").activeInHierarchy());
  int frames = 0;
  while (race.Count<Ecs::RaceEvent>() > 0 && frames++ < 20 * kFramesPerSecond) race.dyno().Frame();
  // The loop above also stops after 20 s of game time. This check tells a finished race from one
  // that ran into that limit.
  EXPECT_EQ(race.Count<Ecs::RaceEvent>(), 0u);
  EXPECT_TRUE(race.dyno().object("WinScreen").activeInHierarchy());
  EXPECT_EQ(race.dyno().text("WinMoneyText").text, "500");
}

// Enemy and progress after a loss and after a win.
TEST(RaceSystem, TheEnemyStaysAfterALossAndIsDrawnAnewAfterAWin) {
  // One upgrade short, so the first two races are lost. The same game is kept for the whole test,
  // and each race starts from what the one before it saved.
  RaceGame race({.aboveDemand = -1});
  const RaceSeen first = race.Race();
  const int enemy = GlobalManager::GetCurrentEnemy();
  ASSERT_GE(enemy, 1);
  ASSERT_LE(enemy, 5);
  EXPECT_EQ(first.enemyState, std::to_string(enemy));
  EXPECT_EQ(GlobalManager::GetCurrentProgression(), 0);
  // The prize depends on the progress: it stays at 500 after a loss and rises to 900 after the win
  // below.
  EXPECT_EQ(GlobalManager::GetWinMoney(), 500);

  const RaceSeen second = race.Race();
  EXPECT_EQ(second.results, std::vector<bool>{false});
  EXPECT_EQ(GlobalManager::GetCurrentEnemy(), enemy);
  EXPECT_EQ(second.enemyState, std::to_string(enemy));

  // Five more stamina, read when the panels reload.
  GlobalManager::SaveBike({RaceGame::Demand(0, 0, 0) + 5}, {});
  // Saving alone does not change the bike already loaded. This event makes the game read the new
  // stamina, and the frame after it lets that happen before the next race is requested.
  race.dyno().AddRequest(Ecs::InitEvent{});
  race.dyno().Frame();
  EXPECT_EQ(race.Race().results, std::vector<bool>{true});
  // 0 stands for no enemy chosen. The win clears the choice, and the next race draws one in its
  // first frame.
  EXPECT_EQ(GlobalManager::GetCurrentEnemy(), 0);
  EXPECT_EQ(GlobalManager::GetCurrentProgression(), 1);
  EXPECT_EQ(GlobalManager::GetWinMoney(), 900);
  race.RequestRace();
  race.dyno().Frame();
  EXPECT_GE(GlobalManager::GetCurrentEnemy(), 1) << "the next race draws its own enemy";
}

// The locked picture of the next bike over a level's five wins.
TEST(RaceSystem, FiveWinsRevealTheNextBikeAndTheFifthUnlocksIt) {
  // The surplus is counted from the demand at progression 0. The demand grows with each win while
  // the stamina stays as saved, so the margin has to last for all five races.
  RaceGame race({.aboveDemand = 20});  // enough for every progression of level 0
  RectMask2D& locked = *race.game().lockedMoto;
  Image& banner = *race.game().winNewMoto;
  // The cover starts at 230, which is five steps of 46. The first win takes it from 230 to 184 and
  // the fourth from 92 to 46, leaving one step for the win that unlocks the bike.
  for (int win = 1; win <= 4; ++win) {
    SCOPED_TRACE(win);
    ASSERT_EQ(race.Race().results, std::vector<bool>{true});
    // Visible because Race() returns in the frame that raised the request, before a later frame
    // handles it.
    EXPECT_EQ(race.Count<Ecs::InitEvent>(), 1u) << "the panels reload";
    // Set a step higher, the tween already one frame on its way down.
    EXPECT_NEAR(locked.padding.w, 230.0f - 46.0f * float(win - 1) - 1.5f, 1.5f);
    // One second is enough for the step to finish, so the exact value can be compared afterwards.
    race.dyno().Frame(kFramesPerSecond);
    EXPECT_FLOAT_EQ(locked.padding.w, 230.0f - 46.0f * float(win)) << "and comes down one step";
    EXPECT_EQ(banner.color.a, 0.0f);
    EXPECT_EQ(locked.gameObject().GetComponent<Image>()->sprite.name, "moto_locked");
    EXPECT_EQ(race.game().unlockedMoto->sprite.name, "moto_unlocked");
    EXPECT_EQ(GlobalManager::GetCurrentLevel(), 0);
    EXPECT_EQ(race.Count<Ecs::ChangeBikeEvent>(), 0u);
  }

  // The fifth win differs from the four before it: it moves the level on, sets the progression
  // back to 0 and asks for the new bike.
  ASSERT_EQ(race.Race().results, std::vector<bool>{true});
  EXPECT_NEAR(locked.padding.w, 46.0f - 1.5f, 1.5f) << "from one step to nothing";
  EXPECT_EQ(race.Count<Ecs::ChangeBikeEvent>(), 1u);
  EXPECT_TRUE(race.game().motoButtons[1]->activeSelf()) << "the next-bike button";
  EXPECT_EQ(GlobalManager::GetCurrentLevel(), 1);
  EXPECT_EQ(GlobalManager::GetCurrentProgression(), 0);
  // The change of bike is still a pending request when the race ends; it takes effect in this
  // frame.
  race.dyno().Frame();
  EXPECT_EQ(GlobalManager::GetCurrentBike(), 1) << "the new bike is on the dyno";
  // Gives both the last step of the cover and the banner's fade-in time to finish.
  race.dyno().Frame(2 * kFramesPerSecond);
  EXPECT_FLOAT_EQ(locked.padding.w, 0.0f);
  EXPECT_EQ(banner.color.a, 1.0f) << "NEW BIKE";
}

TEST(RaceSystem, TheLastUnlockIsShownOnceAndLaterWinsHideThePictures) {
  struct Case {
    const char* name;
    int level;
    int progression;
    int lateGame;
    bool unlocks;  // shows the unlock and puts the next bike on the dyno
  };
  // At level 4 with four wins, the next win unlocks bike 5, the last one. The third row has four
  // wins as well, but at level 5 there is no further bike, so a completed level must not unlock
  // anything.
  for (const Case& c : {Case{"LastBikeUnlocked", 4, 4, 0, true}, Case{"EveryBikeShown", 5, 0, 2, false},
                        Case{"EveryBikeShownLastWinOfALevel", 5, 4, 2, false}}) {
    SCOPED_TRACE(c.name);
    RaceGame race({.level = c.level, .progression = c.progression, .bike = c.level, .lateGame = c.lateGame});
    ASSERT_EQ(race.Race().results, std::vector<bool>{true});
    EXPECT_EQ(race.Count<Ecs::ChangeBikeEvent>(), c.unlocks ? 1u : 0u);
    for (GameObject* picture : {&race.game().lockedMoto->gameObject(), &race.game().unlockedMoto->gameObject(),
                                &race.game().winNewMoto->gameObject()})
      EXPECT_EQ(picture->activeSelf(), c.unlocks) << picture->name();
    EXPECT_EQ(GlobalManager::GetLateGameState(), 2) << "every bike unlocked and shown";
    race.dyno().Frame();
    // The first row gets here through the bike change handled in the frame above; the other two
    // were already on bike 5. The level stays at 5 in all three.
    EXPECT_EQ(GlobalManager::GetCurrentBike(), 5);
    EXPECT_EQ(GlobalManager::GetCurrentLevel(), 5);
  }
}

// The level report: a start with its position in the game, then the result.
struct ReportCase {
  const char* name;
  int level;
  int progression;
  int aboveDemand;
  ProgressionStatus result;
  const char* hubEvent;
};

class RaceReport : public ::testing::TestWithParam<ReportCase> {};

// Checks the two reports of one race and their order relative to the hub event that announces the
// result.
TEST_P(RaceReport, StartsWithTheLevelsPositionAndEndsWithTheResult) {
  const ReportCase& c = GetParam();
  RaceGame race({.level = c.level, .progression = c.progression, .bike = c.level, .aboveDemand = c.aboveDemand});
  // A number unrelated to the saved level and progression, so the report cannot pass by mixing up
  // the running level number and the position.
  GlobalManager::SetLevelNumber(17);
  // The game-loop subscribers (interstitial, prompts) run before the result is sent.
  std::vector<std::size_t> sentAtHubEvent;
  int owner = 0;
  toolkit::EventsObserver::Instance().RegisterAction(
      c.hubEvent, toolkit::HubAction::Make(&owner, "race test", [&](const std::string&, const toolkit::EventValue&) {
        // Notes how many reports had been sent when the hub event came. A 1 means that just the
        // start report was out.
        sentAtHubEvent.push_back(race.analytics().size());
      }));
  race.Race();

  const auto& sent = race.analytics();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].status, ProgressionStatus::Start);
  EXPECT_EQ(sent[0].progression2, "17");
  EXPECT_EQ(IntField(sent[0], "level_number"), 17);
  EXPECT_EQ(IntField(sent[0], "level_cycle_number"), 1);
  // Five wins make a level and positions count from 1: level 0 with three wins is position 4,
  // level 2 with four wins is position 15.
  EXPECT_EQ(IntField(sent[0], "level_position"), 5 * c.level + c.progression + 1);
  EXPECT_EQ(sent[1].status, c.result);
  // A single entry also shows that the hub event was raised exactly once.
  EXPECT_EQ(sentAtHubEvent, std::vector<std::size_t>{1u});
}

INSTANTIATE_TEST_SUITE_P(Cases, RaceReport,
                         ::testing::Values(ReportCase{"Won", 0, 0, 0, ProgressionStatus::Complete, "Win"},
                                           ReportCase{"Lost", 0, 3, -1, ProgressionStatus::Fail, "Fail"},
                                           ReportCase{"WonOnLevelTwo", 2, 4, 1, ProgressionStatus::Complete, "Win"}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Requests that must not start a second race.
TEST(RaceSystem, TwoRequestsInOneFrameAreBothDroppedAndNoRaceStarts) {
  RaceGame race;
  race.RequestRace();
  race.RequestRace();
  race.dyno().Frame();
  EXPECT_EQ(race.Count<Ecs::RaceEvent>(), 0u);
  EXPECT_EQ(race.dyno().engine().scene().Find("PlayerRacePivot"), nullptr);
  EXPECT_TRUE(race.cameras().garageCamera->gameObject().activeSelf());
  EXPECT_TRUE(race.analytics().empty());
  // A race lasts about 11.3 s, so after 20 s even a late start would have been noticed.
  race.dyno().Frame(20 * kFramesPerSecond);
  EXPECT_EQ(race.dyno().engine().scene().Find("PlayerRacePivot"), nullptr);
}

TEST(RaceSystem, ARequestDuringARaceIsDroppedAndTheRaceRunsOn) {
  struct Case {
    const char* during;
    RaceState state;
  };
  for (const Case& c : {Case{"countdown", RaceState::Start}, Case{"drive", RaceState::Driving}}) {
    SCOPED_TRACE(c.during);
    RaceGame race;
    race.RequestRace();
    race.dyno().Frame();
    while (race.dyno().world().Filter<Ecs::RaceEvent>().Get<Ecs::RaceEvent>(0).state != c.state)
      race.dyno().Frame();
    // One second later each case is still in the state it asked for, as the countdown lasts 4.5 s
    // and the drive about 6.5 s.
    race.dyno().Frame(kFramesPerSecond);  // well into it
    // A copy on purpose: it keeps the values from before the second request, to be compared with
    // the event that survives.
    const Ecs::RaceEvent before = race.dyno().world().Filter<Ecs::RaceEvent>().Get<Ecs::RaceEvent>(0);
    const std::string speed = race.dyno().player().speedText->text;
    race.RequestRace();
    race.dyno().Frame();
    ASSERT_EQ(race.Count<Ecs::RaceEvent>(), 1u);
    const Ecs::RaceEvent& running = race.dyno().world().Filter<Ecs::RaceEvent>().Get<Ecs::RaceEvent>(0);
    // The same pivot object means that the running race was kept and not torn down and built
    // again.
    EXPECT_EQ(running.playerBike.get(), before.playerBike.get());
    EXPECT_EQ(running.state, c.state);
    // During the countdown the speed reads 0 anyway, so a reset of the readouts could be seen in
    // the driving case alone.
    if (c.state == RaceState::Driving) {
      ASSERT_NE(speed, "SPEED\n0mph");
      EXPECT_NE(race.dyno().player().speedText->text, "SPEED\n0mph") << "the dyno's readouts are not reset";
    }
    // Just the start report so far: the dropped request has neither started a level nor ended one.
    EXPECT_EQ(race.analytics().size(), 1u);
    while (race.Count<Ecs::RaceEvent>() > 0) race.dyno().Frame();
    EXPECT_EQ(race.analytics().size(), 2u) << "the race ended once";
  }
}

// A saved enemy outside the catalogue is repaired when it is read.
TEST(RaceSystem, ASavedEnemyOutsideTheCatalogueIsRepaired) {
  struct Case {
    int saved;
    int repaired;  // 0: drawn anew
  };
  // Numbers above the last enemy become 5; a negative one becomes 0, which means none chosen, so
  // the race draws a new one.
  for (const Case& c : {Case{9, 5}, Case{-3, 0}, Case{6, 5}}) {
    SCOPED_TRACE(c.saved);
    // Set up before the game is built, so the message is caught whether the save is read during
    // start-up or by the race.
    log::Capture lines;
    RaceGame race({.enemy = c.saved});
    race.RequestRace();
    // The second frame removes the replaced rider, so that the search below finds the enemy's own.
    race.dyno().Frame(2);
    const int enemy = GlobalManager::GetCurrentEnemy();
    if (c.repaired != 0) {
      EXPECT_EQ(enemy, c.repaired);
    } else {
      EXPECT_GE(enemy, 1);
      EXPECT_LE(enemy, 5);
    }
    Animator* rider = race.dyno().world().Filter<Ecs::RaceEvent>().Get<Ecs::RaceEvent>(0)
                          .enemyBike->gameObject().GetComponentInChildren<Animator>();
    EXPECT_EQ(rider->currentState(), std::to_string(enemy));
    EXPECT_TRUE(lines.Contains("CUR_ENEMY"));
    // The value found in the save is kept under a second key, so the repair does not lose it.
    EXPECT_EQ(race.dyno().store().GetInt("CUR_ENEMY_backup"), c.saved);
  }
}

// Scene data a race cannot do without: the run step ends with an error naming
// it, the request is dropped and the garage stays as it was.
TEST(RaceSystem, MissingSceneDataIsAnErrorNamingTheFieldAndNoRaceStarts) {
  struct Case {
    const char* named;
    // A plain function pointer is enough, since the lambdas in the table capture nothing. Each one
    // damages a single list of the game component.
    void (*breakScene)(Ecs::GameComponent&);
  };
  const Case cases[] = {
      {"GameComponent.raceEnvironments has 0 entries",
       [](Ecs::GameComponent& game) { game.raceEnvironments.clear(); }},
      {"GameComponent.bikerSkins has 0 entries", [](Ecs::GameComponent& game) { game.bikerSkins.clear(); }},
      {"GameComponent.bikes[0].colorMaterials[0] is missing",
       [](Ecs::GameComponent& game) { game.bikes[0]->colorMaterials.clear(); }},
      {"GameComponent.racerSliders[1] is missing", [](Ecs::GameComponent& game) { game.racerSliders.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    RaceGame race;
    // Done after the game has started normally, so the race is the first to run into the gap. The
    // default save rides bike 0, which is why emptying that bike's paints matters.
    c.breakScene(race.game());
    log::Capture lines;
    race.RequestRace();
    race.dyno().Frame();
    EXPECT_TRUE(lines.Contains(c.named));
    // Exactly one error: the first missing entry ends the step, with no further errors following
    // from it.
    EXPECT_EQ(lines.CountAt(log::Level::Error), 1);
    EXPECT_EQ(race.Count<Ecs::RaceEvent>(), 0u);
    EXPECT_TRUE(race.cameras().garageCamera->gameObject().activeSelf());
    // No half-built race is left behind, even though the step stopped partway.
    EXPECT_EQ(race.dyno().engine().scene().Find("PlayerRaceBike"), nullptr);
    race.dyno().Frame();
    EXPECT_EQ(lines.CountAt(log::Level::Error), 1) << "reported once";
  }
}

}  // namespace
}  // namespace redline::testing
