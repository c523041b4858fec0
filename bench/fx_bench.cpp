// A Coins effect for 200000 money (10000 coins) carried out by FXSystem and
// driven to completion through the engine's frame loop: coins spawned, grown,
// flown into the wallet and destroyed. One untimed effect first, so every
// timed one runs on warm memory (fx_first_burst_bench times the first burst
// of a fresh process). The reported time of each iteration is the slowest
// frame of the effect (manual time); the counters show the median spawn
// frame, destroy frame and mean frame. A second benchmark times the effect
// system's run step alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/coin_burst.h"
#include "engine/core/log.h"
#include "game/fx/fx_burst.h"

namespace redline {
namespace {

using bench::kCoinsMoney;
using bench::kFrame;

EngineConfig GameConfig() {
  return EngineConfig{true, 5, kCoinBurstReservation};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void BM_CoinsEffectPeakFrame(benchmark::State& state) {
  log::SetConsole(false);
  bench::RunCoinBurst(GameConfig());
  std::vector<double> spawn, destroy, mean;
  std::size_t coins = 0;
  for (auto _ : state) {
    const bench::CoinBurstFrames frames = bench::RunCoinBurst(GameConfig());
    state.SetIterationTime(frames.peak);
    spawn.push_back(frames.spawn);
    destroy.push_back(frames.destroy);
    mean.push_back(frames.mean);
    coins = frames.coins;
    state.counters["frames"] = frames.frames;
  }
  state.counters["coins"] = double(coins);
  state.counters["spawn_frame_ms"] = Median(spawn) * 1e3;
  state.counters["destroy_frame_ms"] = Median(destroy) * 1e3;
  state.counters["mean_frame_ms"] = Median(mean) * 1e3;
}
BENCHMARK(BM_CoinsEffectPeakFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// Only FXSystem's run step that spawns the 10000 coins and starts their
// tweens: the effect system's own share of the spawn frame.
void BM_CoinsRequestRunStep(benchmark::State& state) {
  log::SetConsole(false);
  for (auto _ : state) {
    Engine engine(GameConfig());
    ECSGameController* controller = nullptr;
    engine.LoadScene("Fx", [&](Scene& scene) { controller = &bench::BuildCoinScene(scene); });
    engine.Frame(kFrame);
    EcsWorld& world = *controller->world;
    Ecs::FXEvent& request = world.Get<Ecs::FXEvent>(world.NewEntity());
    request.type = GlobalManager::FXType::Coins;
    request.count = kCoinsMoney;
    const auto start = std::chrono::steady_clock::now();
    controller->systems->Run();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_CoinsRequestRunStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace redline
