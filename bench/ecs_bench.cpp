// ECS hot paths: a short-lived request entity (the game's event pattern) and
// a filter sweep that reads and writes components.
#include <benchmark/benchmark.h>

#include "engine/ecs/ecs.h"

namespace {

using redline::EcsEntity;
using redline::EcsWorld;

struct BenchEvent {
  int count;
  float x, y, z;
};
struct BenchPosition {
  float x, y, z;
};
struct BenchVelocity {
  float x, y, z;
};

// Raise one event entity and consume it, as systems do every frame. Arg 1:
// with a filter listening on the event, as in the game; arg 0: the world and
// pool alone.
void BM_EventEntityCreateAndDestroy(benchmark::State& state) {
  EcsWorld world;
  if (state.range(0) == 1) world.Filter<BenchEvent>();
  for (auto _ : state) {
    const EcsEntity entity = world.NewEntity();
    world.Get<BenchEvent>(entity).count = 1;
    world.DestroyEntity(entity);
    benchmark::DoNotOptimize(entity);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventEntityCreateAndDestroy)->ArgName("filtered")->Arg(1)->Arg(0);

void FillWorld(EcsWorld& world, int count) {
  for (int i = 0; i < count; ++i) {
    const EcsEntity entity = world.NewEntity();
    world.Get<BenchPosition>(entity);
    world.Get<BenchVelocity>(entity).x = static_cast<float>(i);
  }
}

// Range-for with the world's Get, the way game systems are written.
void BM_FilterSweepWorldGet(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EcsWorld world;
  FillWorld(world, count);
  auto& filter = world.Filter<BenchPosition, BenchVelocity>();
  for (auto _ : state) {
    for (EcsEntity entity : filter) {
      world.Get<BenchPosition>(entity).x += world.Get<BenchVelocity>(entity).x;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FilterSweepWorldGet)->Arg(10000);

// Same sweep through the filter's cached pools, via the entries range-for yields.
void BM_FilterSweepFilterGet(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EcsWorld world;
  FillWorld(world, count);
  auto& filter = world.Filter<BenchPosition, BenchVelocity>();
  for (auto _ : state) {
    for (auto entry : filter) {
      entry.Get<BenchPosition>().x += entry.Get<BenchVelocity>().x;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FilterSweepFilterGet)->Arg(10000);

}  // namespace
