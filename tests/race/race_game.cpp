/*
 * Plays whole races on a dyno scene built from chosen saved progress and notes what they show
 * frame by frame. The constructor installs the toolkit settings, builds the scene with a hook that
 * writes the progress, starts the toolkit and subscribes to the end of races. Race empties the
 * shared result list, adds a request and runs frames until no race event is left, while the
 * subscriber fills that list. Demand gives the upgrade count that the saved stamina is measured
 * from.
 */
#include "tests/race/race_game.h"

#include <stdexcept>
#include <variant>

#include "engine/graphics/animator.h"
#include "engine/scene/game_object.h"
#include "engine/store/preference_store.h"
#include "game/world/global_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline::testing {
namespace {

using toolkit::testing::ToolkitSandbox;

constexpr int kFramesPerSecond = 60;
// 60 * 60 = 3600 frames, so a race that never ends fails its test instead of hanging it.
constexpr int kMostRaceFrames = 60 * kFramesPerSecond;

void Save(const SavedProgress& saved) {
  PreferenceStore& store = PreferenceStore::Instance();
  store.SetInt("LEVEL", saved.level);
  store.SetInt("PROGRESSION", saved.progression);
  store.SetInt("BIKE", saved.bike);
  store.SetInt("LATE_GAME", saved.lateGame);
  // Without a chosen enemy the key is not written at all, which differs from saving a 0.
  if (saved.enemy) store.SetInt("CUR_ENEMY", *saved.enemy);
  std::array<int, GameSettings::kUpgradeTypeCount> upgrades{};
  // Stamina is the only upgrade saved above zero. A first race demands 11, so aboveDemand -1 saves
  // 10.
  upgrades[std::size_t(GlobalManager::UpgradeType::Stamina)] =
      RaceGame::Demand(saved.level, saved.progression, saved.bike) + saved.aboveDemand;
  GlobalManager::SaveBike(upgrades, saved.tunings);
}

DynoSceneOptions Shipped(const SavedProgress& saved) {
  DynoSceneOptions options = ReturningPlayer();
  // The race's rules are followed on the built-in record (prizes of 500 and
  // 400 more a win, a first race demanding 11), whose numbers the tests name;
  // the shipped designer values are played through by the demo player's test.
  options.settings = RaceGame::Settings();
  options.seed = saved.seed;
  // The hook holds its own copy of the progress and does not depend on the caller's object.
  options.saved = [saved] { Save(saved); };
  return options;
}

Animator* RiderOf(const Ref<Transform>& pivot) {
  Transform* found = pivot.get();
  return found == nullptr ? nullptr : found->gameObject().GetComponentInChildren<Animator>();
}

}  // namespace

RaceGame::RaceGame(const SavedProgress& saved) {
  ToolkitSandbox::InstallSettings({}, {}, {}, ToolkitSandbox::EncryptedKeyList(ToolkitSandbox::StandardKeys()));
  dyno_.emplace(Shipped(saved));
  toolkit::CorvoToolKit::Instance().Initilize();
  dyno_->Frame();
  GlobalManager::OnRaceEnded.Add([this](bool isWin) { results_.push_back(isWin); });
}

Ecs::GameComponent& RaceGame::game() {
  return dyno_->world().Filter<Ecs::GameComponent>().Get<Ecs::GameComponent>(0);
}

Ecs::CameraComponent& RaceGame::cameras() {
  return dyno_->world().Filter<Ecs::CameraComponent>().Get<Ecs::CameraComponent>(0);
}

GameSettings RaceGame::Settings() {
  return GameSettings{};
}

// A bike behind the level multiplies the demand: level 1 on bike 0 gives a factor of 2, on bike 1
// a factor of 1. A level or progression outside the settings throws.
int RaceGame::Demand(int level, int progression, int bike) {
  const GameSettings settings = Settings();
  return (level - bike + 1) *
         (settings.upgradesNeedToWin.at(std::size_t(level)) + settings.upgradesNeedPerLevel.at(std::size_t(progression)));
}

RaceSeen RaceGame::Race() {
  RaceSeen seen;
  results_.clear();
  RequestRace();
  while (Count<Ecs::RaceEvent>() > 0) {
    if (seen.frames == kMostRaceFrames) throw std::runtime_error("the race did not end within a minute");
    dyno_->Frame();
    ++seen.frames;
    // The frame that ends the race leaves nothing to visit, so the enemy's state and the track
    // name stay as last seen. Standing is gathered with |=, so one frame of it is enough.
    for (auto entry : dyno_->world().Filter<Ecs::RaceEvent>()) {
      const Ecs::RaceEvent& race = entry.Get<Ecs::RaceEvent>();
      if (Animator* rider = RiderOf(race.playerBike)) seen.playerStood |= rider->GetBool("b_Standing");
      if (Animator* rider = RiderOf(race.enemyBike)) {
        seen.enemyStood |= rider->GetBool("b_Standing");
        seen.enemyState = rider->currentState();
      }
      if (GameObject* environment = race.curEnvir.get()) seen.environment = environment->name();
    }
  }
  seen.results = results_;
  return seen;
}

// A field holding another type than a 64-bit integer throws; an absent one cannot be told from a
// stored 0.
std::int64_t IntField(const toolkit::testing::ProgressionRecord& record, const std::string& name) {
  for (const auto& [key, value] : record.fields)
    if (key == name) return std::get<std::int64_t>(value);
  return 0;
}

}  // namespace redline::testing
