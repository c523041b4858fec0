// One run of the game's system group, as the controller runs it each frame,
// and one whole headless frame, in the real game scene with the systems that
// exist in this build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/store/preference_store.h"
#include "game/scenes/game_scene.h"
#include "game/world/ecs_game_controller.h"
#include "game/world/game_settings_loader.h"

namespace redline {
namespace {

// The game scene on a throw-away save, as the application starts it.
class BenchGame {
 public:
  BenchGame()
      : dir_(std::filesystem::temp_directory_path() / ("redline-bench-" + std::to_string(::getpid()))) {
    log::SetConsole(false);
    store_ = PreferenceStore::Open(dir_ / "save.db");
    PreferenceStore::Install(store_.get());
    engine_ = std::make_unique<Engine>();
    const GameSettings settings = LoadGameSettingsAsset();
    engine_->LoadScene("Game", [&](Scene& scene) { BuildGameScene(scene, settings); });
  }
  ~BenchGame() {
    engine_.reset();
    PreferenceStore::Install(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  Engine& engine() { return *engine_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<Engine> engine_;
};

void BM_ScheduleRun(benchmark::State& state) {
  BenchGame game;
  game.engine().Frame(1.0f / 60);
  auto* controller = game.engine().scene().FindComponent<ECSGameController>();
  for (auto _ : state) controller->systems->Run();
  state.counters["systems"] = double(controller->systems->Size());
}
BENCHMARK(BM_ScheduleRun);

void BM_HeadlessFrame(benchmark::State& state) {
  BenchGame game;
  for (auto _ : state) game.engine().Frame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
}  // namespace redline
