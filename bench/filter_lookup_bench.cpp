// What a system pays to reach its filter: a pointer kept from Init against
// asking the world for it (world->Filter<A, B>()) on every run. The world
// holds as many filters as the game registers and a few entities, so the
// figures are the per-run overhead of each way, not the cost of iterating.
#include <benchmark/benchmark.h>

#include <tuple>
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
EcsWorld& Populated(EcsWorld& world) {
  RegisterFilters(world, std::make_integer_sequence<int, kRegisteredFilters>{});
  for (int i = 0; i < 3; ++i) {
    const redline::EcsEntity entity = world.NewEntity();
    world.Get<Part<20>>(entity).value = i;
    world.Get<Part<21>>(entity).value = i;
  }
  return world;
}

template <int N>
using Pair = redline::EcsFilter<Part<N>, Part<N + 1>>;

// A system that asks the world for each filter on every run.
struct LookingUp {
  explicit LookingUp(EcsWorld& world) : world(&world) {}
  template <int N>
  Pair<N>& filter() {
    return world->Filter<Part<N>, Part<N + 1>>();
  }
  EcsWorld* world;
};

// A system that keeps a pointer to each filter from its init step.
struct Caching {
  explicit Caching(EcsWorld& world)
      : filters(&world.Filter<Part<1>, Part<2>>(), &world.Filter<Part<7>, Part<8>>(),
                &world.Filter<Part<20>, Part<21>>(), &world.Filter<Part<30>, Part<31>>(),
                &world.Filter<Part<39>, Part<40>>()) {}
  template <int N>
  Pair<N>& filter() {
    return *std::get<Pair<N>*>(filters);
  }
  std::tuple<Pair<1>*, Pair<7>*, Pair<20>*, Pair<30>*, Pair<39>*> filters;
};

// One filter reached per run. DoNotOptimize on the system makes every run
// read its members afresh, as a system called through the group does.
template <class System>
void BM_ReachOneFilter(benchmark::State& state) {
  EcsWorld world;
  System system(Populated(world));
  for (auto _ : state) {
    benchmark::DoNotOptimize(system);
    benchmark::DoNotOptimize(system.template filter<20>().Count());
  }
}
BENCHMARK_TEMPLATE(BM_ReachOneFilter, Caching);
BENCHMARK_TEMPLATE(BM_ReachOneFilter, LookingUp);

// A whole run's worth, as the dyno model's: five filters reached, one of them
// swept (three entities).
template <class System>
void BM_ReachFiveFiltersAndSweepOne(benchmark::State& state) {
  EcsWorld world;
  System system(Populated(world));
  for (auto _ : state) {
    benchmark::DoNotOptimize(system);
    int sum = 0;
    for (auto entry : system.template filter<20>()) sum += entry.template Get<Part<20>>().value;
    benchmark::DoNotOptimize(system.template filter<1>().Count());
    benchmark::DoNotOptimize(system.template filter<7>().Count());
    benchmark::DoNotOptimize(system.template filter<30>().Count());
    benchmark::DoNotOptimize(system.template filter<39>().Count());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_TEMPLATE(BM_ReachFiveFiltersAndSweepOne, Caching);
BENCHMARK_TEMPLATE(BM_ReachFiveFiltersAndSweepOne, LookingUp);

}  // namespace
