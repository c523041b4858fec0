// The engine's share of a burst of 10000 UI effect objects, step by step:
// instantiating them from a template, giving each a two-tween sequence and a
// delayed destroy, the first tween update, the frames that drive the tweens,
// and the frame that destroys them all. Each benchmark reports the time of its own step only
// (manual time); the scene is rebuilt outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"
#include "engine/ui/ui_builder.h"

namespace redline {
namespace {

constexpr int kObjects = 10000;
constexpr float kFrame = 1.0f / 60.0f;

struct Burst {
  Engine engine{EngineConfig{true, 5}};
  GameObject* coin = nullptr;
  GameObject* layer = nullptr;
  std::vector<GameObject*> copies;

  Burst() {
    log::SetConsole(false);
    engine.LoadScene("Bench", [this](Scene& scene) {
      GameObject& templates = scene.CreateObject("Templates");
      templates.SetActive(false);
      coin = &ui::AddPicture(templates, "CoinFX", {}, "coin").gameObject();
      layer = &ui::AddRect(ui::AddCanvas(scene, "FxCanvas"), "CoinLayer", {});
    });
    engine.Frame(kFrame);
    copies.reserve(kObjects);
  }
  void Instantiate() {
    for (int i = 0; i < kObjects; ++i) copies.push_back(&engine.scene().Instantiate(*coin, layer));
  }
  void Tween() {
    for (GameObject* copy : copies) {
      Transform& t = copy->transform();
      engine.tweens()
          .Sequence()
          .Append(DOScale(t, Vector3(1.0f), 0.3f))
          .Append(DOLocalMove(t, Vector3(0.0f, 500.0f, 0.0f), 0.6f))
          .SetTarget(&t, t.ref().weak());
    }
  }
  void ScheduleDestroys() {
    for (GameObject* copy : copies) engine.scene().Destroy(*copy, 1.0f);
  }
};

template <class Step>
double Seconds(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Instantiate(benchmark::State& state) {
  for (auto _ : state) {
    Burst burst;
    state.SetIterationTime(Seconds([&] { burst.Instantiate(); }));
  }
}
BENCHMARK(BM_Instantiate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CreateSequences(benchmark::State& state) {
  for (auto _ : state) {
    Burst burst;
    burst.Instantiate();
    state.SetIterationTime(Seconds([&] { burst.Tween(); }));
  }
}
BENCHMARK(BM_CreateSequences)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScheduleDestroys(benchmark::State& state) {
  for (auto _ : state) {
    Burst burst;
    burst.Instantiate();
    state.SetIterationTime(Seconds([&] { burst.ScheduleDestroys(); }));
  }
}
BENCHMARK(BM_ScheduleDestroys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first tween update after the burst, which in the game falls in the
// spawn frame itself: every sequence starts and its first tween reads its
// start value.
void BM_FirstTweenUpdate(benchmark::State& state) {
  for (auto _ : state) {
    Burst burst;
    burst.Instantiate();
    burst.Tween();
    burst.ScheduleDestroys();
    state.SetIterationTime(Seconds([&] { burst.engine.tweens().Update(tween::UpdateType::Normal, kFrame); }));
  }
}
BENCHMARK(BM_FirstTweenUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first frame after the burst (tweens start, every behaviour starts),
// the mean of the frames that follow, and the frame that destroys them.
void BM_BurstFrames(benchmark::State& state) {
  double first = 0.0, mean = 0.0, destroy = 0.0;
  for (auto _ : state) {
    Burst burst;
    burst.Instantiate();
    burst.Tween();
    burst.ScheduleDestroys();
    const double f = Seconds([&] { burst.engine.Frame(kFrame); });
    double total = 0.0, last = 0.0;
    int frames = 0;
    while (burst.layer->children().size() > 0 && frames < 600) {
      last = Seconds([&] { burst.engine.Frame(kFrame); });
      total += last;
      ++frames;
    }
    state.SetIterationTime(f + total);
    first += f;
    mean += total / frames;
    destroy += last;
  }
  const double n = double(state.iterations());
  state.counters["first_frame_ms"] = first / n * 1e3;
  state.counters["mean_frame_ms"] = mean / n * 1e3;
  state.counters["destroy_frame_ms"] = destroy / n * 1e3;
}
BENCHMARK(BM_BurstFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace redline
