// What a system pays to reach its filter: a pointer kept from Init against
// asking the world for it (world->Filter<A, B>()) on every run. The world
// holds as many filters as the game registers and a few entities, so the
// figures are the per-run overhead of each way, not the cost of iterating.
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/ecs/ecs.h"

namespace {

using redline::EcsWorld;

// Distinct component types, so each pair makes a distinct filter.
template <int N>
struct Part {
  int value;
};

// Twelve systems with two to five filters each: about forty in the world.
constexpr int kRegisteredFilters = 40;

template <int... N>
void RegisterFilters(EcsWorld& world, std::integer_sequence<int, N...>) {
  (world.Filter<Part<N>, Part<N + 1>>(), ...);
}

// A world with every filter registered and a few entities in the one the
// benchmarks reach, as the game's player filter holds its one bike.
void Populate(EcsWorld& world) {
  RegisterFilters(world, std::make_integer_sequence<int, kRegisteredFilters>{});
  for (int i = 0; i < 3; ++i) {
    const redline::EcsEntity entity = world.NewEntity();
    world.Get<Part<20>>(entity).value = i;
    world.Get<Part<21>>(entity).value = i;
  }
}

using Reached = redline::EcsFilter<Part<20>, Part<21>>;

void BM_CachedFilterPointer(benchmark::State& state) {
  EcsWorld world;
  Populate(world);
  Reached* filter = &world.Filter<Part<20>, Part<21>>();
  benchmark::DoNotOptimize(filter);
  for (auto _ : state) {
    // The pointer is read from the system object every run, as a member is.
    benchmark::DoNotOptimize(filter);
    benchmark::DoNotOptimize(filter->Count());
  }
}
BENCHMARK(BM_CachedFilterPointer);

void BM_FilterLookupPerRun(benchmark::State& state) {
  EcsWorld world;
  Populate(world);
  EcsWorld* systemWorld = &world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(systemWorld);
    Reached& filter = systemWorld->Filter<Part<20>, Part<21>>();
    benchmark::DoNotOptimize(filter.Count());
  }
}
BENCHMARK(BM_FilterLookupPerRun);

// A whole frame's worth: five filters reached the way the dyno model reaches
// its own, by lookup, then swept once (three entities in one of them).
void BM_FiveLookupsAndASweep(benchmark::State& state) {
  EcsWorld world;
  Populate(world);
  EcsWorld* systemWorld = &world;
  for (auto _ : state) {
    benchmark::DoNotOptimize(systemWorld);
    int sum = 0;
    for (auto entry : systemWorld->Filter<Part<20>, Part<21>>()) sum += entry.Get<Part<20>>().value;
    benchmark::DoNotOptimize(systemWorld->Filter<Part<1>, Part<2>>().Count());
    benchmark::DoNotOptimize(systemWorld->Filter<Part<7>, Part<8>>().Count());
    benchmark::DoNotOptimize(systemWorld->Filter<Part<30>, Part<31>>().Count());
    benchmark::DoNotOptimize(systemWorld->Filter<Part<39>, Part<40>>().Count());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FiveLookupsAndASweep);

void BM_FiveCachedAndASweep(benchmark::State& state) {
  EcsWorld world;
  Populate(world);
  Reached* reached = &world.Filter<Part<20>, Part<21>>();
  auto* a = &world.Filter<Part<1>, Part<2>>();
  auto* b = &world.Filter<Part<7>, Part<8>>();
  auto* c = &world.Filter<Part<30>, Part<31>>();
  auto* d = &world.Filter<Part<39>, Part<40>>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(reached);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(d);
    int sum = 0;
    for (auto entry : *reached) sum += entry.Get<Part<20>>().value;
    benchmark::DoNotOptimize(a->Count());
    benchmark::DoNotOptimize(b->Count());
    benchmark::DoNotOptimize(c->Count());
    benchmark::DoNotOptimize(d->Count());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FiveCachedAndASweep);

}  // namespace
