#include "app/cheats/cheat_panel_hook.h"

#include <memory>

#include "app/cheats/game_cheat_content.h"
#include "cheatpanel/cheats_manager.h"
#include "engine/runtime/engine.h"
#include "game/scenes/loader_scene.h"

namespace redline::app::cheats {

void AddCheatPanelToGameScenes(Engine& engine, toolkit::local::LocalAdNetwork* adverts) {
  engine.sceneLoaded.push_back([adverts](Scene& scene) {
    if (scene.name() != kGameSceneName) return;
    // A fresh content per scene: its drop-downs show the save as this scene reads it.
    redline::cheats::CheatsManager::Initialize(std::make_shared<GameCheatContent>(adverts));
  });
}

void RemoveCheatPanel() {
  redline::cheats::CheatsManager::Deinitialize();
}

}  // namespace redline::app::cheats
