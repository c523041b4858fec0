/*
 * Picks the dyno's mode from the race events and drives two race effects, a scripted needle rev
 * and the turning of both bikes' wheels. No state is kept here: the functions work on the filter
 * or needle handed to them, and only the rev's tweens outlast a call.
 */
#include "game/race/dyno_race_mode.h"

#include "engine/runtime/engine.h"
#include "game/race/race_tunables.h"
#include "game/world/global_manager.h"

namespace redline {
namespace {

void SpinBikeWheels(Transform& pivot, float degrees) {
  Transform& model = pivot.GetChild(0);
  model.GetChild(0).Rotate({degrees, 0.0f, 0.0f});
  model.GetChild(1).Rotate({degrees, 0.0f, 0.0f});
}

}  // namespace

DynoRaceMode DynoRaceModeOf(EcsFilter<Ecs::RaceEvent>& races) {
  using RaceState = GlobalManager::RaceState;
  // A request beside another race is dropped by the race system unseen; it
  // must not reset the readouts of the race that runs.
  const bool alone = races.Count() == 1;
  // With one event in Begin and another in Start, the first is passed over and the answer is
  // Countdown.
  for (auto entry : races) {
    const RaceState state = entry.Get<Ecs::RaceEvent>().state;
    if (state == RaceState::Begin && alone) return DynoRaceMode::RaceBegin;
    if (state == RaceState::Start) return DynoRaceMode::Countdown;
  }
  return DynoRaceMode::Garage;
}

void PlayCountdownRev(float& needle, const std::shared_ptr<int>& owner) {
  needle = 0.0f;
  tween::TweenManager& tweens = Engine::Instance().tweens();
  std::weak_ptr<int> alive = owner;
  // The needle is captured by reference, so it must live as long as `owner` does; after that the
  // getter returns 0 without reading it.
  auto getter = [&needle, alive] { return alive.expired() ? 0.0f : needle; };
  auto setter = [&needle, alive](const float& value) {
    if (!alive.expired()) needle = value;
  };
  tween::Sequence rev = tweens.Sequence();
  for (const race::RevStep& step : race::kCountdownRev)
    rev.Append(tweens.To(getter, setter, step.needle, step.seconds));
}

void SpinRaceWheels(EcsFilter<Ecs::RaceEvent>& races, float speed) {
  for (auto entry : races) {
    const Ecs::RaceEvent& race = entry.Get<Ecs::RaceEvent>();
    if (race.playerBike.IsEmpty() || race.enemyBike.IsEmpty()) continue;  // a request, no bikes yet
    SpinBikeWheels(*race.playerBike, race::kRaceWheelDegreesPerSpeed * speed);
    SpinBikeWheels(*race.enemyBike, race::kRaceWheelDegreesPerSpeed * speed);
  }
}

}  // namespace redline
