#pragma once
// The effect templates under the inactive "FxTemplates" root, copied by the
// effect system: "MoneyTextTemplate" (the floating money label),
// "FireTemplate" (the exhaust flame at a gear change), "SparksTemplate" (a
// fitted part) and "CoinTemplate" (a reward coin).
#include "engine/scene/scene.h"
#include "game/world/components.h"

namespace redline {

// Fills `fx` with the templates; the coins fly in `coinLayer`, the tuning
// sound plays from an audio source on `fxTarget`.
void BuildEffectTemplates(Scene& scene, GameObject& fxTarget, Transform& coinLayer, Ecs::FXComponent& fx);

}  // namespace redline
