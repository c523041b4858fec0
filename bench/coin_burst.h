#pragma once
// The scene of the coin benchmarks and one whole Coins effect run through the
// engine's frame loop: the effect target with its coin template and coin
// layer, converted by the real controller that runs FXSystem.
#include <algorithm>
#include <chrono>

#include "engine/runtime/engine.h"
#include "engine/ui/ui_builder.h"
#include "game/fx/fx_system.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/providers.h"

namespace redline::bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kCoinsMoney = FXSystem::kMaxCoinsPerBurst * FXSystem::kMoneyPerCoin;  // a whole burst

inline ECSGameController& BuildCoinScene(Scene& scene) {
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

struct CoinBurstFrames {
  double spawn = 0.0;    // the frame that spawns the coins and starts their tweens
  double destroy = 0.0;  // the frame that destroys the last of them
  double peak = 0.0;
  double mean = 0.0;
  int frames = 0;
  std::size_t coins = 0;
};

// A fresh engine and scene, then frames until the last coin of one Coins
// effect is gone; each frame timed on its own. Seconds.
inline CoinBurstFrames RunCoinBurst(EngineConfig config) {
  Engine engine(config);
  ECSGameController* controller = nullptr;
  engine.LoadScene("Fx", [&](Scene& scene) { controller = &BuildCoinScene(scene); });
  engine.Frame(kFrame);
  EcsWorld& world = *controller->world;
  GameObject& layer = *engine.scene().Find("CoinLayer");
  Ecs::FXEvent& request = world.Get<Ecs::FXEvent>(world.NewEntity());
  request.type = GlobalManager::FXType::Coins;
  request.count = kCoinsMoney;

  CoinBurstFrames result;
  double total = 0.0;
  // Until the last coin is gone (one wallet label stays in the layer).
  do {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (result.frames == 0) {
      result.spawn = seconds;
      result.coins = layer.children().size() - 1;
    }
    if (layer.children().size() == 1) result.destroy = seconds;
    result.peak = std::max(result.peak, seconds);
    total += seconds;
    ++result.frames;
  } while (layer.children().size() > 1 && result.frames < 600);
  result.mean = total / result.frames;
  return result;
}

}  // namespace redline::bench
