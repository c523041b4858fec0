// A Coins effect for 200000 money (10000 coins) carried out by FXSystem and
// driven to completion through the engine's frame loop: coins spawned, grown,
// flown into the wallet and destroyed. The reported time of each iteration is
// the slowest frame of the effect (manual time); the counters show the spawn
// frame, the destroy frame and the mean frame. A second benchmark times the
// effect system's run step alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_builder.h"
#include "game/fx/fx_system.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/providers.h"

namespace redline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCoinsMoney = 200000;

// The effect target with its coin template and coin layer, converted by the
// real controller that runs FXSystem.
ECSGameController& BuildCoinScene(Scene& scene) {
  GameObject& templates = scene.CreateObject("Templates");
  templates.SetActive(false);
  GameObject& coin = ui::AddPicture(templates, "CoinFX", {}, "coin").gameObject();
  GameObject& canvas = ui::AddCanvas(scene, "FxCanvas");
  GameObject& layer = ui::AddRect(canvas, "CoinLayer", {});
  ui::AddLabel(layer, "MoneyText", {}, "0");

  GameObject& target = scene.CreateObject("FxTarget");
  target.AddComponent<ConvertToEntity>();
  Ecs::FXComponent& fx = target.AddComponent<FXProvider>().value;
  fx.moneyCoinFX = coin.ref();
  fx.uiFxParent = layer.transform().ref();
  target.AddComponent<TransformProvider>().value.transform = target.transform().ref();

  auto& controller = scene.CreateObject("ECSGameController").AddComponent<ECSGameController>();
  controller.makeSystems = [] {
    std::vector<ScheduledSystem> systems;
    systems.push_back({GameSystemId::FXSystem, std::make_unique<FXSystem>()});
    return systems;
  };
  return controller;
}

void BM_CoinsEffectPeakFrame(benchmark::State& state) {
  log::SetConsole(false);
  double spawnSum = 0.0, destroySum = 0.0, meanSum = 0.0;
  std::size_t peakCoins = 0;
  for (auto _ : state) {
    Engine engine(EngineConfig{true, 5});
    ECSGameController* controller = nullptr;
    engine.LoadScene("Fx", [&](Scene& scene) { controller = &BuildCoinScene(scene); });
    engine.Frame(kFrame);
    EcsWorld& world = *controller->world;
    GameObject& layer = *engine.scene().Find("CoinLayer");
    Ecs::FXEvent& request = world.Get<Ecs::FXEvent>(world.NewEntity());
    request.type = GlobalManager::FXType::Coins;
    request.count = kCoinsMoney;

    double peak = 0.0, spawn = 0.0, destroy = 0.0, total = 0.0;
    int frames = 0;
    // Until the last coin is gone (one wallet label stays in the layer).
    do {
      const auto start = std::chrono::steady_clock::now();
      engine.Frame(kFrame);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (frames == 0) {
        spawn = seconds;
        peakCoins = layer.children().size() - 1;
      }
      if (layer.children().size() == 1) destroy = seconds;
      peak = std::max(peak, seconds);
      total += seconds;
      ++frames;
    } while (layer.children().size() > 1 && frames < 600);
    state.SetIterationTime(peak);
    spawnSum += spawn;
    destroySum += destroy;
    meanSum += total / frames;
    state.counters["frames"] = frames;
  }
  const double n = double(state.iterations());
  state.counters["coins"] = double(peakCoins);
  state.counters["spawn_frame_ms"] = spawnSum / n * 1e3;
  state.counters["destroy_frame_ms"] = destroySum / n * 1e3;
  state.counters["mean_frame_ms"] = meanSum / n * 1e3;
}
BENCHMARK(BM_CoinsEffectPeakFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Only FXSystem's run step that spawns the 10000 coins and starts their
// tweens: the effect system's own share of the spawn frame.
void BM_CoinsRequestRunStep(benchmark::State& state) {
  log::SetConsole(false);
  for (auto _ : state) {
    Engine engine(EngineConfig{true, 5});
    ECSGameController* controller = nullptr;
    engine.LoadScene("Fx", [&](Scene& scene) { controller = &BuildCoinScene(scene); });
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
