#include "game/scenes/loader_scene.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/scenes/game_scene.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline {

namespace {

// A start-up step that fails is logged with its cause and the next step
// still runs: the game scene loads whatever the toolkit start-up throws.
template <class Step>
void RunStartUpStep(const char* what, Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    log::Error("[Loader] {} failed: {}; the game starts without it", what, error.what());
  } catch (...) {
    log::Error("[Loader] {} failed with an error that is not a std::exception; the game starts without it",
               what);
  }
}

}  // namespace

void MainLoader::Start() {
  // The toolkit is complete (managers, adapters, hub events) before any
  // object of the game scene exists; nothing waits for the outside SDKs. A
  // start-up that fails leaves the toolkit on its placeholder adverts and
  // analytics.
  RunStartUpStep("The toolkit start-up", [] { toolkit::CorvoToolKit::Instance().Initilize({}); });
  RunStartUpStep("The ad revenue forwarding", [] { toolkit::ImpressionHandler::Init(); });
  LoadLevel();
}

void MainLoader::LoadLevel() {
  LoadGameScene(gameSettings);
}

void LoadGameScene(const GameSettings& settings) {
  Engine::Instance().LoadScene(kGameSceneName, [settings](Scene& scene) { BuildGameScene(scene, settings); });
}

void BuildLoaderScene(Scene& scene, const GameSettings& settings) {
  scene.CreateObject("MainLoader").AddComponent<MainLoader>().gameSettings = settings;
}

}  // namespace redline
