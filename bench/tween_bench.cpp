// The tween side of a coin burst: per coin, the grow-then-fly sequence of
// two transform tweens is made, targeted at the coin, and given its first
// update. Items are coins; the time per item is what one coin's tweens cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"

namespace redline {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCoins = 10000;

std::vector<Transform*> MakeCoins(Scene& scene, int count) {
  GameObject& layer = scene.CreateObject("CoinLayer");
  std::vector<Transform*> coins;
  coins.reserve(count);
  for (int i = 0; i < count; ++i) coins.push_back(&layer.CreateChild("Coin").transform());
  return coins;
}

tween::Sequence MakeCoinSequence(tween::TweenManager& tweens, Transform& coin) {
  return tweens.Sequence()
      .Append(DOScale(coin, Vector3(1.0f), 0.3f))
      .Append(DOLocalMove(coin, Vector3(142.0f, 447.0f, 0.0f), 0.6f))
      .SetTarget(&coin, coin.gameObject().weak_from_this());
}

void BM_CoinSequencesCreateAndFirstUpdate(benchmark::State& state) {
  log::SetConsole(false);
  Engine engine(EngineConfig{true, 1});
  engine.LoadScene("Tweens", [](Scene&) {});
  const std::vector<Transform*> coins = MakeCoins(engine.scene(), kCoins);
  tween::TweenManager& tweens = engine.tweens();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (Transform* coin : coins) MakeCoinSequence(tweens, *coin);
    tweens.Update(tween::UpdateType::Normal, kFrame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    tweens.KillAll();
  }
  state.SetItemsProcessed(state.iterations() * kCoins);
}
BENCHMARK(BM_CoinSequencesCreateAndFirstUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A running burst: every coin's sequence advanced by one frame.
void BM_CoinSequencesSteadyUpdate(benchmark::State& state) {
  log::SetConsole(false);
  Engine engine(EngineConfig{true, 1});
  engine.LoadScene("Tweens", [](Scene&) {});
  const std::vector<Transform*> coins = MakeCoins(engine.scene(), kCoins);
  tween::TweenManager& tweens = engine.tweens();
  // Endless loops keep the burst running for as long as the benchmark needs.
  for (Transform* coin : coins) MakeCoinSequence(tweens, *coin).SetLoops(-1);
  for (auto _ : state) tweens.Update(tween::UpdateType::Normal, kFrame);
  state.SetItemsProcessed(state.iterations() * kCoins);
}
BENCHMARK(BM_CoinSequencesSteadyUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace redline
