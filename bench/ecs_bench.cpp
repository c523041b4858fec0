// ECS hot paths: a short-lived request entity (the game's event pattern) and
// a filter sweep that reads and writes components.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <new>
#include <type_traits>

#include "engine/ecs/ecs.h"

// Counts the heap this process holds (by malloc_usable_size, so allocator
// rounding counts too), for the heap-per-entity figure.
namespace {
std::size_t heapBytes = 0;
}  // namespace

// The replacements pair malloc with free themselves; GCC cannot tell.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw std::bad_alloc();
  heapBytes += malloc_usable_size(block);
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  heapBytes -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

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

namespace {

// The same sweep when its first entry loses a filtered component and gets it
// back: a membership change during the iteration, after which the rest of the
// sweep should still run as fast as a plain one.
void BM_FilterSweepAfterAChange(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EcsWorld world;
  FillWorld(world, count);
  auto& filter = world.Filter<BenchPosition, BenchVelocity>();
  for (auto _ : state) {
    bool first = true;
    for (auto entry : filter) {
      if (first) {
        first = false;
        world.Del<BenchVelocity>(entry);
        world.Get<BenchVelocity>(entry).x = 1.0f;
        continue;
      }
      entry.Get<BenchPosition>().x += entry.Get<BenchVelocity>().x;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FilterSweepAfterAChange)->Arg(10000);

}  // namespace

namespace {

// Each entity of a sweep gets a component and loses it again, as systems do
// with short-lived markers; another filter listens on the marker. The marker
// is an event with fields, or an empty tag.
struct BenchTag {};

template <class Marker>
void AddAndRemoveDuringSweep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  EcsWorld world;
  FillWorld(world, count);
  auto& filter = world.Filter<BenchPosition, BenchVelocity>();
  world.Filter<Marker>();
  for (auto _ : state) {
    for (auto entry : filter) {
      if constexpr (std::is_empty_v<Marker>)
        benchmark::DoNotOptimize(&world.Get<Marker>(entry));
      else
        world.Get<Marker>(entry).count = 1;
      world.Del<Marker>(entry);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
void BM_AddAndRemoveDuringSweep(benchmark::State& state) {
  AddAndRemoveDuringSweep<BenchEvent>(state);
}
void BM_AddAndRemoveTagDuringSweep(benchmark::State& state) {
  AddAndRemoveDuringSweep<BenchTag>(state);
}
BENCHMARK(BM_AddAndRemoveDuringSweep)->Arg(10000);
BENCHMARK(BM_AddAndRemoveTagDuringSweep)->Arg(10000);

// Heap held per entity with two components and one filter over them.
void BM_HeapPerEntity(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double perEntity = 0.0;
  for (auto _ : state) {
    const std::size_t before = heapBytes;
    {
      EcsWorld world;
      FillWorld(world, count);
      world.Filter<BenchPosition, BenchVelocity>();
      perEntity = double(heapBytes - before) / count;
    }
  }
  state.counters["heap_bytes_per_entity"] = perEntity;
}
BENCHMARK(BM_HeapPerEntity)->Arg(10000)->Arg(100000)->Iterations(1);

}  // namespace
