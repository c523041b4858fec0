// The shipped garage with every game system, the progression ones included
// (upgrade check and panel, tuning parts, bike selection): one whole headless
// frame while revving, and one frame in which an upgrade is bought (checked,
// applied, charged and the bike's record saved). Uses the tests' garage
// fixture, so the scene is the one the tests check. Also the first two
// frames of a scene just built.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "engine/core/log.h"
#include "game/world/global_manager.h"
#include "bench/revving.h"
#include "tests/support/dyno_scene.h"

namespace redline {
namespace {

using testing::DynoScene;
using testing::DynoSceneOptions;
using bench::StartRevving;

// A bike some way into the game: levels bought and parts fitted, saved as
// the game saves them, so the systems load them as they would for a player.
DynoSceneOptions UpgradedShippedGame() {
  DynoSceneOptions options = testing::ShippedGame();
  options.saved = [] {
    GlobalManager::SaveBike({20, 20, 5, 1, 2, 1}, {true, true, true, false, true, false, false, true, false, false});
  };
  return options;
}

void BM_ShippedGarageFrameWhileRevving(benchmark::State& state) {
  log::SetConsole(false);
  DynoScene dyno(UpgradedShippedGame());
  StartRevving(dyno);
  int frame = 0;
  for (auto _ : state) {
    // Sweep the stamina so the speed passes through the gear windows.
    if (++frame % 240 == 0) dyno.stamina().SetValue(0.0f);
    dyno.Frame();
  }
}
BENCHMARK(BM_ShippedGarageFrameWhileRevving);

void BM_ShippedGarageFrameBuyingAnUpgrade(benchmark::State& state) {
  log::SetConsole(false);
  DynoScene dyno(UpgradedShippedGame());
  StartRevving(dyno);
  for (auto _ : state) {
    state.PauseTiming();
    // Never short, also once the price has grown to the saturated maximum:
    // every request is paid and applied.
    dyno.moneyManager().money = std::numeric_limits<int>::max();
    dyno.AddRequest(Ecs::UpgradeEvent{.type = GlobalManager::UpgradeType::Stamina, .state = 0});
    state.ResumeTiming();
    dyno.Frame();
  }
  // Proof that every iteration bought a level (the saved bike started at 20).
  state.counters["levels_bought"] = double(dyno.upgrades().upgrades[0] - 20);
}
BENCHMARK(BM_ShippedGarageFrameBuyingAnUpgrade);

// What a player meets first: the frame that starts the world (every system's
// init step: the saved bike put on the dyno and dressed, the panel loaded)
// and the one after it, in a scene just built.
void BM_ShippedGarageFirstTwoFrames(benchmark::State& state) {
  log::SetConsole(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto dyno = std::make_unique<DynoScene>(UpgradedShippedGame());
    state.ResumeTiming();
    dyno->Frame(2);
    state.PauseTiming();
    dyno.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShippedGarageFirstTwoFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace redline
