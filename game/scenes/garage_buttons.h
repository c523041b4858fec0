#pragma once
// What the game's buttons do: the scene's EventManager turns upgrade, part
// and paging presses into requests for the systems, and its UIManager
// switches screens (the tuning screen, the race layout, the way back from a
// result).
#include "engine/scene/scene.h"
#include "game/scenes/camera_rig.h"
#include "game/scenes/garage_ui.h"

namespace redline {

class MoneyManager;

void WireGarageButtons(Scene& scene, const GarageUi& ui, MoneyManager& wallet, const CameraRig& cameras);

}  // namespace redline
