#include "game/scenes/loader_scene.h"

#include "engine/runtime/engine.h"
#include "game/scenes/game_scene.h"
#include "toolkit/adapters/impression_handler.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline {

void MainLoader::Start() {
  // The toolkit is complete (managers, adapters, hub events) before any
  // object of the game scene exists; nothing waits for the outside SDKs.
  toolkit::CorvoToolKit::Instance().Initilize({});
  toolkit::ImpressionHandler::Init();
  LoadLevel();
}

void MainLoader::LoadLevel() {
  Engine::Instance().LoadScene(kGameSceneName,
                               [settings = gameSettings](Scene& scene) { BuildGameScene(scene, settings); });
}

void BuildLoaderScene(Scene& scene, const GameSettings& settings) {
  scene.CreateObject("MainLoader").AddComponent<MainLoader>().gameSettings = settings;
}

}  // namespace redline
