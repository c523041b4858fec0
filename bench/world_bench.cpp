// One run of the game's system group, as the controller runs it each frame,
// in the real game scene with the systems that exist in this build.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "game/scenes/game_scene.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"

#include <filesystem>
#include <unistd.h>

namespace redline {
namespace {

void BM_ScheduleRun(benchmark::State& state) {
  log::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / ("redline-bench-" + std::to_string(::getpid()));
  auto store = PreferenceStore::Open(dir / "save.db");
  PreferenceStore::Install(store.get());
  {
    Engine engine;
    const GameSettings settings = LoadGameSettingsAsset();
    engine.LoadScene("Game", [&](Scene& scene) { BuildGameScene(scene, settings); });
    engine.Frame(1.0f / 60);
    auto* controller = engine.scene().FindComponent<ECSGameController>();
    for (auto _ : state) controller->systems->Run();
    state.counters["systems"] = double(controller->systems->Size());
  }
  PreferenceStore::Install(nullptr);
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScheduleRun);

void BM_HeadlessFrame(benchmark::State& state) {
  log::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / ("redline-bench-f-" + std::to_string(::getpid()));
  auto store = PreferenceStore::Open(dir / "save.db");
  PreferenceStore::Install(store.get());
  {
    Engine engine;
    const GameSettings settings = LoadGameSettingsAsset();
    engine.LoadScene("Game", [&](Scene& scene) { BuildGameScene(scene, settings); });
    for (auto _ : state) engine.Frame(1.0f / 60);
  }
  PreferenceStore::Install(nullptr);
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
}  // namespace redline
