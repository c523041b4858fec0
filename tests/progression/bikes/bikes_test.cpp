// The bike on the dyno and paging between unlocked bikes, on the game scene
// with the dyno's systems and the bike system, from a save written first.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/ui/ui_find.h"
#include "game/progression/bikes_system.h"
#include "game/progression/dyno_placement.h"
#include "game/world/providers.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

std::vector<ScheduledSystem> DrivingAndBikes() {
  std::vector<ScheduledSystem> systems = DrivingSystems();
  systems.push_back({GameSystemId::BikesSystem, std::make_unique<BikesSystem>()});
  return systems;
}

DynoSceneOptions Saved(int level, int bike) {
  DynoSceneOptions options;
  // The built-in record (a start money of 100000, a first race demanding 11
  // upgrades, ...), whose numbers these tests name; the shipped designer
  // values are played through by the demo player's and the tutorial's tests.
  options.settings = GameSettings{};
  options.makeSystems = DrivingAndBikes;
  options.saved = [level, bike] {
    PreferenceStore::Instance().SetInt("LEVEL", level);
    GlobalManager::SetCurrentBike(bike);
  };
  return options;
}

Ecs::GameComponent& Game(DynoScene& garage) {
  return garage.world().Filter<Ecs::GameComponent>().Get<Ecs::GameComponent>(0);
}

int SavedBike(DynoScene& garage) {
  return garage.store().GetInt("BIKE", -1);
}

// Hand-shortens the catalogue before the world starts (the shipped one has
// as many bikes as levels), so the list's end binds before LEVEL does.
void ShortenCatalogue(DynoScene& garage, int size) {
  garage.object("Game").GetComponent<GameProvider>()->value.bikes.resize(std::size_t(size));
}

// The garage on a save of `level` and `bike`, with a catalogue of
// `catalogueSize` bikes, after its first frame.
std::unique_ptr<DynoScene> Started(int level, int bike, int catalogueSize) {
  auto garage = std::make_unique<DynoScene>(Saved(level, bike));
  ShortenCatalogue(*garage, catalogueSize);
  garage->Frame();
  return garage;
}

// What the player sees of the two paging buttons.
struct PagingView {
  bool previousShown;
  bool nextShown;
  std::string previousLabel;
  std::string nextLabel;
  bool operator==(const PagingView&) const = default;
};

void PrintTo(const PagingView& view, std::ostream* out) {
  *out << "previous " << (view.previousShown ? "shown" : "hidden") << " \"" << view.previousLabel
       << "\", next " << (view.nextShown ? "shown" : "hidden") << " \"" << view.nextLabel << "\"";
}

PagingView PagingOf(DynoScene& garage) {
  return {garage.object("PrevBikeButton").activeSelf(), garage.object("NextBikeButton").activeSelf(),
          garage.text("PrevBikeLabel").text, garage.text("NextBikeLabel").text};
}

// Which part buttons of the tuning screen are offered (active themselves).
std::vector<bool> OfferedParts(DynoScene& garage) {
  std::vector<bool> offered;
  for (const auto& button : garage.object("TuningParts").children()) offered.push_back(button->activeSelf());
  return offered;
}

// The bike's own animation state, its number, is playing on the model.
void ExpectBikeAnimation(DynoScene& garage, int bike) {
  const Animator* animator = garage.bikeModel().gameObject().GetComponentInChildren<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), std::to_string(bike));
}

// The dyno holds exactly one copy of `bike`'s template, placed by the dyno
// rule, and the player's wheels, exhaust points and the garage camera follow it.
void ExpectOnDyno(DynoScene& garage, int bike) {
  SCOPED_TRACE("bike " + std::to_string(bike));
  Ecs::GameComponent& game = Game(garage);
  EXPECT_EQ(game.currentBike, bike);
  const Bike& wanted = *game.bikes.at(static_cast<std::size_t>(bike));
  Transform& mount = garage.object("Player").transform();
  ASSERT_EQ(mount.childCount(), 1) << "the previous model is gone";
  Transform& model = mount.GetChild(0);
  const Bike* copy = model.gameObject().GetComponent<Bike>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &wanted) << "a copy, not the template itself";
  EXPECT_EQ(copy->colorMaterials, wanted.colorMaterials) << "a copy of this bike's template";
  EXPECT_EQ(model.gameObject().name(), "BikeModel");
  EXPECT_TRUE(model.gameObject().activeInHierarchy());
  EXPECT_EQ(model.localPosition, Vector3(0.0f, kDynoModelHeight, wanted.garageOffsetZ));
  EXPECT_EQ(model.localRotation, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

  const Ecs::PlayerTag& player = garage.player();
  ASSERT_EQ(player.wheels.size(), 2u);
  EXPECT_EQ(player.wheels[0].get(), &model.GetChild(0));
  EXPECT_EQ(player.wheels[1].get(), &model.GetChild(1));
  EXPECT_EQ(player.fireOffsets, wanted.fireOffsets);
  for (auto entry : garage.world().Filter<Ecs::CameraComponent>()) {
    const VirtualCamera& camera = *entry.Get<Ecs::CameraComponent>().garageCamera;
    EXPECT_EQ(camera.follow.get(), &model);
    EXPECT_EQ(camera.lookAt.get(), &model);
  }
}

TEST(Bikes, TheSavedBikeIsOnTheDynoAtStart) {
  DynoScene garage(Saved(3, 2));
  garage.Frame();
  ExpectOnDyno(garage, 2);
  EXPECT_EQ(garage.Count<Ecs::InitEvent>(), 0u) << "the start raises no reload";
  EXPECT_EQ(garage.Count<Ecs::AddMoneyEvent>(), 0u);
}

TEST(Bikes, PagingForwardAndBackSwapsTheModelAndSavesTheChoice) {
  DynoScene garage(Saved(3, 1));
  garage.Frame();
  ExpectOnDyno(garage, 1);

  const Ref<GameObject> first = garage.bikeModel().gameObject().ref();
  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = true});
  garage.Frame();
  EXPECT_FALSE(first) << "the old model is destroyed by the end of the frame";
  ExpectOnDyno(garage, 2);
  EXPECT_EQ(SavedBike(garage), 2);
  EXPECT_EQ(garage.Count<Ecs::ChangeBikeEvent>(), 0u) << "the request is used up";

  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = false});
  garage.Frame();
  ExpectOnDyno(garage, 1);
  EXPECT_EQ(SavedBike(garage), 1);
}

// Two requests in one frame are applied in turn; the dyno ends with one model.
TEST(Bikes, TwoPagesInOneFrameLeaveOneModel) {
  DynoScene garage(Saved(4, 1));
  garage.Frame();
  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = true});
  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = true});
  garage.Frame();
  ExpectOnDyno(garage, 3);
  EXPECT_EQ(SavedBike(garage), 3);
}

// A system at `slot` that notes how many reload signals it sees each run.
class InitEventProbe : public IEcsSystem {
 public:
  explicit InitEventProbe(std::vector<std::size_t>& seen) : seen_(seen) {}
  void Run() override { seen_.push_back(world->Filter<Ecs::InitEvent>().Count()); }

 private:
  std::vector<std::size_t>& seen_;
};

// A page raises one reload signal: the systems after this one see it in the
// same frame, those before it in the next, and then it is gone. Signals
// raised elsewhere (a won race) are retired the same way.
TEST(Bikes, AReloadSignalLivesUntilThisSystemsNextRun) {
  std::vector<std::size_t> before;  // the upgrade systems' place
  std::vector<std::size_t> after;   // the tuning system's place
  DynoSceneOptions options = Saved(2, 0);
  options.makeSystems = [&before, &after] {
    std::vector<ScheduledSystem> systems = DrivingAndBikes();
    systems.push_back({GameSystemId::UpgradeSystem, std::make_unique<InitEventProbe>(before)});
    systems.push_back({GameSystemId::TuningSystem, std::make_unique<InitEventProbe>(after)});
    return systems;
  };
  DynoScene garage(options);
  garage.Frame();

  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = true});
  garage.Frame();
  garage.AddRequest(Ecs::InitEvent{});  // as the race raises one
  garage.Frame();
  garage.Frame();
  EXPECT_EQ(before, (std::vector<std::size_t>{0, 0, 2, 0}));
  EXPECT_EQ(after, (std::vector<std::size_t>{0, 1, 0, 0}));
}

// The wallet redraws its labels with the new bike's prices in the next frame.
TEST(Bikes, APageAsksTheWalletToRedrawWithoutChangingIt) {
  DynoScene garage(Saved(2, 0));
  garage.Frame();
  const int money = garage.moneyManager().money;
  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = true});
  garage.Frame();
  ASSERT_EQ(garage.Count<Ecs::AddMoneyEvent>(), 1u);
  const Ecs::AddMoneyEvent request = garage.world().Filter<Ecs::AddMoneyEvent>().Get<Ecs::AddMoneyEvent>(0);
  EXPECT_EQ(request.count, 0);
  EXPECT_EQ(request.pos, Vector3(0.0f));
  garage.Frame();
  EXPECT_EQ(garage.Count<Ecs::AddMoneyEvent>(), 0u) << "the wallet handled it";
  EXPECT_EQ(garage.moneyManager().money, money);
  EXPECT_TRUE(garage.FxRequests(GlobalManager::FXType::AddMoney).empty()) << "no floating amount";
}

struct IgnoredPageCase {
  std::string name;
  int level;
  int bike;
  bool isPlus;
  int catalogueSize = GameSettings::kBikeCount;
};

void PrintTo(const IgnoredPageCase& c, std::ostream* out) {
  *out << c.name;
}

class IgnoredPage : public ::testing::TestWithParam<IgnoredPageCase> {};

// The request carries no bound; one that would leave the unlocked bikes
// changes nothing: no locked bike on the dyno, nothing saved or raised.
TEST_P(IgnoredPage, LeavesTheBikeWhereItIs) {
  const IgnoredPageCase& c = GetParam();
  auto started = Started(c.level, c.bike, c.catalogueSize);
  DynoScene& garage = *started;
  const Ref<GameObject> model = garage.bikeModel().gameObject().ref();

  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = c.isPlus});
  garage.Frame();
  EXPECT_TRUE(model) << "the model stays";
  ExpectOnDyno(garage, c.bike);
  EXPECT_EQ(SavedBike(garage), c.bike);
  EXPECT_EQ(garage.Count<Ecs::ChangeBikeEvent>(), 0u) << "the request is used up";
  EXPECT_EQ(garage.Count<Ecs::InitEvent>(), 0u);
  EXPECT_EQ(garage.Count<Ecs::AddMoneyEvent>(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Bikes, IgnoredPage,
                         ::testing::Values(IgnoredPageCase{"PastTheUnlockedEnd", 2, 2, true},
                                           IgnoredPageCase{"PastTheLastBike", 5, 5, true},
                                           IgnoredPageCase{"PastAShorterList", 5, 3, true, 4},
                                           IgnoredPageCase{"BeforeTheFirstBike", 3, 0, false}),
                         [](const auto& info) { return info.param.name; });

// A save naming a locked bike (here by an older build or a hand edit) is
// repaired when the game starts: the newest unlocked bike is on the dyno and
// the original is kept.
TEST(Bikes, ALockedSavedBikeIsRepairedAtStart) {
  log::Capture capture;
  DynoScene garage(Saved(1, 4));
  garage.Frame();
  ExpectOnDyno(garage, 1);
  EXPECT_EQ(SavedBike(garage), 1);
  EXPECT_EQ(garage.store().GetInt("BIKE_backup", -1), 4);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
  EXPECT_TRUE(capture.Contains("BIKE"));
}

enum class Paged { No, On, Back };

struct PagingCase {
  std::string name;
  int level;
  int bike;  // saved
  Paged paged;
  PagingView expected;
  int catalogueSize = GameSettings::kBikeCount;
};

void PrintTo(const PagingCase& c, std::ostream* out) {
  *out << c.name;
}

class Paging : public ::testing::TestWithParam<PagingCase> {};

// At start, and in the frame of a page one on or back: the bike is on the
// dyno playing its own state, the paging buttons name the bikes either side
// and hide where there is none to go to, and the tuning screen offers this
// bike's parts.
TEST_P(Paging, ShowsTheBikeOnTheDyno) {
  const PagingCase& c = GetParam();
  auto started = Started(c.level, c.bike, c.catalogueSize);
  DynoScene& garage = *started;
  const int bike = c.bike + (c.paged == Paged::On ? 1 : c.paged == Paged::Back ? -1 : 0);
  if (c.paged != Paged::No) {
    ASSERT_NE(OfferedParts(garage), Game(garage).bikes[std::size_t(bike)]->tuningAvailability)
        << "the two bikes offer different parts, so the change shows";
    garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = c.paged == Paged::On});
    garage.Frame();
  }
  ExpectOnDyno(garage, bike);
  EXPECT_EQ(SavedBike(garage), bike);
  EXPECT_EQ(PagingOf(garage), c.expected);
  ExpectBikeAnimation(garage, bike);
  EXPECT_EQ(OfferedParts(garage), Game(garage).bikes[std::size_t(bike)]->tuningAvailability);
}

INSTANTIATE_TEST_SUITE_P(
    Bikes, Paging,
    ::testing::Values(
        PagingCase{"FreshGame", 0, 0, Paged::No, {false, false, "MOTO 0", "MOTO 2"}},
        PagingCase{"BetweenUnlockedBikes", 2, 1, Paged::No, {true, true, "MOTO 1", "MOTO 3"}},
        PagingCase{"FirstOfSeveralUnlocked", 3, 0, Paged::No, {false, true, "MOTO 0", "MOTO 2"}},
        PagingCase{"NewestUnlocked", 2, 2, Paged::No, {true, false, "MOTO 2", "MOTO 4"}},
        PagingCase{"LastBike", 5, 5, Paged::No, {true, false, "MOTO 5", "MOTO 7"}},
        PagingCase{"LastOfAShorterList", 5, 3, Paged::No, {true, false, "MOTO 3", "MOTO 5"}, 4},
        PagingCase{"OnFromTheFirst", 3, 0, Paged::On, {true, true, "MOTO 1", "MOTO 3"}},
        PagingCase{"OnToTheNewestUnlocked", 2, 1, Paged::On, {true, false, "MOTO 2", "MOTO 4"}},
        PagingCase{"BackToTheFirst", 3, 1, Paged::Back, {false, true, "MOTO 0", "MOTO 2"}},
        PagingCase{"BackFromTheNewestUnlocked", 2, 2, Paged::Back, {true, true, "MOTO 1", "MOTO 3"}},
        PagingCase{"OnToTheLastOfAShorterList", 5, 2, Paged::On, {true, false, "MOTO 3", "MOTO 5"}, 4}),
    [](const auto& info) { return info.param.name; });

// The shipped game, paged with a finger: each tap on the next button moves
// one bike on until the newest unlocked one, where the button is gone.
TEST(Bikes, TappingNextInTheShippedGamePagesUpToTheNewestUnlockedBike) {
  DynoSceneOptions options = ShippedGame();
  options.saved = [] { PreferenceStore::Instance().SetInt("LEVEL", 2); };
  DynoScene garage(options);
  garage.Frame();
  const Vector2 next = ScreenCenter(garage.object("NextBikeButton"));
  auto tapNext = [&] {
    garage.engine().input().QueuePointerDown(next);
    garage.Frame();
    garage.engine().input().QueuePointerUp(next);
    garage.Frame(2);  // the request is handled in the frame after the tap
  };
  tapNext();
  ExpectOnDyno(garage, 1);
  EXPECT_EQ(PagingOf(garage), (PagingView{true, true, "MOTO 1", "MOTO 3"}));
  tapNext();
  ExpectOnDyno(garage, 2);
  EXPECT_EQ(PagingOf(garage), (PagingView{true, false, "MOTO 2", "MOTO 4"}));
  EXPECT_EQ(SavedBike(garage), 2);
}

// With the shipped systems reading the reload signal: the new bike's fitted
// parts are dressed in the frame of the page, its upgrade levels and prices
// (from its own saved record) show one frame later.
TEST(Bikes, AfterAPageTheShippedGameShowsTheNewBikesPartsAndThenItsUpgrades) {
  using UpgradeType = GlobalManager::UpgradeType;
  using PartType = GlobalManager::PartType;
  DynoSceneOptions options = ShippedGame();
  options.money = 100000;  // a wallet that pays for the upgrades bought below
  options.saved = [] {
    PreferenceStore::Instance().SetInt("LEVEL", 1);
    GlobalManager::SetCurrentBike(1);
    UpgradeValues upgrades{};
    upgrades[std::size_t(UpgradeType::Stamina)] = 3;
    std::array<bool, GameSettings::kTuningPartCount> tunings{};
    tunings[std::size_t(PartType::Engine)] = true;
    GlobalManager::SaveBike(upgrades, tunings);
    GlobalManager::SetCurrentBike(0);
  };
  DynoScene garage(options);
  garage.Frame();
  EXPECT_EQ(garage.text("StaminaLevelText").text, "LEVEL 0");

  garage.AddRequest(Ecs::ChangeBikeEvent{.isPlus = true});
  garage.Frame();
  const Bike& bike = *Game(garage).bikes[1];
  const MeshRenderer* engine =
      garage.bikeModel().GetChild(int(PartType::Engine)).gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->material, *bike.colorMaterials[0]) << "the fitted engine is dressed at once";

  garage.Frame();
  EXPECT_EQ(garage.text("StaminaLevelText").text, "LEVEL 3");
  EXPECT_EQ(garage.text("StaminaCostText").text,
            std::to_string(GlobalManager::GetUpgradeCost(UpgradeType::Stamina, 3)));
}

}  // namespace
}  // namespace redline::testing
