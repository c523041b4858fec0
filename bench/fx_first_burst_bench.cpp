// The first 10000-coin burst of a fresh process, the one that meets memory
// no burst has used yet. Each benchmark runs exactly one effect and is only
// meaningful as the one burst of its process, so run one per process:
//   fx_first_burst_bench --benchmark_filter=_reserved
//   fx_first_burst_bench --benchmark_filter=_unreserved
// "reserved" loads the scene with the game's burst reservation, as the game
// does; "unreserved" with none. The reported time is the spawn frame.
#include <benchmark/benchmark.h>

#include "bench/coin_burst.h"
#include "engine/core/log.h"
#include "engine/core/small_blocks.h"
#include "game/fx/fx_burst.h"

namespace redline {
namespace {

bool burstRan = false;

void FirstBurst(benchmark::State& state, BurstReservation reservation) {
  log::SetConsole(false);
  for (auto _ : state) {
    if (burstRan) {
      state.SkipWithError("not the first burst of this process; run one benchmark per process");
      break;
    }
    burstRan = true;
    const bench::CoinBurstFrames frames = bench::RunCoinBurst(EngineConfig{true, 5, reservation});
    state.SetIterationTime(frames.spawn);
    state.counters["coins"] = double(frames.coins);
    state.counters["destroy_frame_ms"] = frames.destroy * 1e3;
    state.counters["mean_frame_ms"] = frames.mean * 1e3;
    // All the small-block memory the process took, over the coins.
    state.counters["small_block_bytes_per_coin"] = double(SmallBlockBytesTaken()) / double(frames.coins);
  }
}

void BM_FirstCoinBurst_reserved(benchmark::State& state) {
  FirstBurst(state, kCoinBurstReservation);
}
void BM_FirstCoinBurst_unreserved(benchmark::State& state) {
  FirstBurst(state, BurstReservation{});
}
BENCHMARK(BM_FirstCoinBurst_reserved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstCoinBurst_unreserved)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace redline
