#pragma once
// The game scene: the world controller with the designer's settings, the
// scene-level managers and the provider objects that become entities.
#include "engine/scene/scene.h"

namespace redline {

struct GameSettings;

// Fills `scene` with the game scene's objects. `settings` is copied into the
// controller, which installs it at its start.
void BuildGameScene(Scene& scene, const GameSettings& settings);

}  // namespace redline
