#pragma once
// Requests and states. Each lives on a short-lived entity of its own: whoever
// raises one creates a new entity carrying exactly this component, and the
// consumer destroys the whole entity when done. Nothing removes them
// automatically at the end of a frame.
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/world/game_enums.h"

namespace redline {

class GameObject;

namespace Ecs {

// A change of the wallet; a negative count charges, 0 only redraws the labels.
struct AddMoneyEvent {
  int count = 0;
  Vector3 pos{0.0f};  // where the floating money text is shown
};

struct BoostIncomeState {
  float timer = 0.0f;  // seconds left
};

struct BoostUnlimitedStaminaState {
  float timer = 0.0f;  // seconds left
};

struct ChangeBikeEvent {
  bool isPlus = false;  // true: next bike, false: previous
};

// Exists while the bike is revved in the garage or a race is driven.
struct EarningMoneyState {
  float timer = 0.0f;  // seconds to the next income tick
  bool isRace = false;
};

struct FXEvent {
  Ref<Transform> transform;
  Vector3 pos{0.0f};
  float timer = 0.0f;
  int count = 0;
  FXType type = FXType::AddMoney;
};

// Reload the current bike's panels from its saved record.
struct InitEvent {};

// The race in progress: one entity for the whole race.
struct RaceEvent {
  RaceState state = RaceState::Begin;
  int bike = 0;
  int power = 0;
  int stamina = 0;
  Ref<Transform> playerBike;
  Ref<Transform> enemyBike;
  Ref<GameObject> curEnvir;
  float timer = 0.0f;
  bool isWin = false;
};

struct TuningEvent {
  PartType type = PartType::BackWheel;
  bool isRust = false;
};

// state: 0 to be paid, 1 waiting for an advert reward, 2 granted free.
struct UpgradeEvent {
  UpgradeType type = UpgradeType::Stamina;
  int state = 0;
};

}  // namespace Ecs
}  // namespace redline
