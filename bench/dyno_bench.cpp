// The dyno model while revving: one run of AccelerationSystem (all thirteen
// steps of the dyno step, on a bike that shifts through its gears), and one
// whole headless frame of the garage with the driving systems. Uses the
// tests' garage fixture, so the scene is the one the tests check.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/driving/acceleration_system.h"
#include "game/world/ecs_game_controller.h"
#include "bench/revving.h"
#include "tests/support/dyno_scene.h"

namespace redline {
namespace {

using testing::DynoScene;
using testing::DynoSceneOptions;
using bench::StartRevving;

// Revving for good: the unlimited-stamina boost keeps the run from being cut.
DynoSceneOptions Revving() {
  DynoSceneOptions options;
  options.upgrades[int(GlobalManager::UpgradeType::Stamina)] = 20;
  options.upgrades[int(GlobalManager::UpgradeType::Power)] = 20;
  return options;
}

AccelerationSystem& DynoModel(DynoScene& dyno) {
  for (const auto& member : dyno.controller().systems->Members())
    if (auto* system = dynamic_cast<AccelerationSystem*>(member.get())) return *system;
  throw std::logic_error("no AccelerationSystem in the schedule");
}

void BM_DynoStepWhileRevving(benchmark::State& state) {
  log::SetConsole(false);
  DynoScene dyno(Revving());
  StartRevving(dyno);
  AccelerationSystem& model = DynoModel(dyno);
  Slider& stamina = dyno.stamina();
  int frame = 0;
  for (auto _ : state) {
    // Sweep the stamina so the speed passes through the gear windows.
    if (++frame % 240 == 0) stamina.SetValue(0.0f);
    model.Run();
    benchmark::DoNotOptimize(dyno.player().rpm);
    // Gear changes ask for fire; nobody consumes it here.
    if (frame % 240 == 0) dyno.ClearFxRequests();
  }
}
BENCHMARK(BM_DynoStepWhileRevving);

void BM_GarageFrameWhileRevving(benchmark::State& state) {
  log::SetConsole(false);
  DynoScene dyno(Revving());
  StartRevving(dyno);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 240 == 0) dyno.stamina().SetValue(0.0f);
    dyno.Frame();
    if (frame % 240 == 0) dyno.ClearFxRequests();
  }
}
BENCHMARK(BM_GarageFrameWhileRevving);

}  // namespace
}  // namespace redline
