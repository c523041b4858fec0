#pragma once
// The shipped game (every system, the real scene and UI) with saved progress
// chosen by the test and the toolkit started on recording fakes, for races
// requested as the race button does (a RaceEvent with every field zero).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/world/components.h"
#include "game/world/event_components.h"
#include "game/world/game_settings.h"
#include "tests/support/dyno_scene.h"
#include "tests/toolkit/fakes/toolkit_sandbox.h"

namespace redline::testing {

struct SavedProgress {
  int level = 0;        // "LEVEL": the highest unlocked bike
  int progression = 0;  // "PROGRESSION": wins collected toward the next unlock
  int bike = 0;         // "BIKE": the bike on the dyno
  int lateGame = 0;     // "LATE_GAME"
  std::optional<int> enemy = std::nullopt;  // "CUR_ENEMY" as saved, if at all
  // Stamina bought on the dyno bike, as upgrades above (or below) what the
  // saved level and progression demand.
  int aboveDemand = 0;
  std::array<bool, GameSettings::kTuningPartCount> tunings{};
  std::uint64_t seed = 1;
};

// What a race showed while it ran, looked at after every frame.
struct RaceSeen {
  std::vector<bool> results;  // GlobalManager::OnRaceEnded, in order
  bool playerStood = false;   // "b_Standing" on the player's race rider
  bool enemyStood = false;    // on the enemy's
  std::string enemyState;     // the state the enemy's rider plays
  std::string environment;    // the track copy's name
  int frames = 0;             // from the request to the frame that ended it
};

class RaceGame {
 public:
  explicit RaceGame(const SavedProgress& saved = {});

  DynoScene& dyno() { return *dyno_; }
  Ecs::GameComponent& game();
  Ecs::CameraComponent& cameras();
  // The race button's request.
  EcsEntity RequestRace() { return dyno_->AddRequest(Ecs::RaceEvent{}); }
  // Requests a race and runs frames until no race is left (at most a minute
  // of game time); stops in the frame that ended it.
  RaceSeen Race();
  // The settings the race runs on: the built-in record.
  static GameSettings Settings();
  // The upgrades the saved progress demands of the dyno bike (those settings).
  static int Demand(int level, int progression, int bike);
  const std::vector<toolkit::testing::ProgressionRecord>& analytics() { return sandbox.gameAnalytics.progressions; }
  // The pending requests of this kind.
  template <class T>
  std::size_t Count() {
    return dyno_->Count<T>();
  }

  toolkit::testing::ToolkitSandbox sandbox;

 private:
  std::optional<DynoScene> dyno_;
  std::vector<bool> results_;
};

// A custom field of a progression record (0 when absent).
std::int64_t IntField(const toolkit::testing::ProgressionRecord& record, const std::string& name);

}  // namespace redline::testing
