#pragma once
// What the garage's buttons do: the scene's EventManager turns upgrade, part
// and paging presses into requests for the systems, and its UIManager opens
// and closes the tuning screen.
#include "engine/scene/scene.h"
#include "game/scenes/garage_ui.h"

namespace redline {

class MoneyManager;

void WireGarageButtons(Scene& scene, const GarageUi& ui, MoneyManager& wallet);

}  // namespace redline
