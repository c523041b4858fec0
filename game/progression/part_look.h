#pragma once
// How a fitted tuning part looks: the one dressing rule shared by the bike
// put on the dyno and the tuning purchases. A bike model's children are its
// parts in PartType order (child k is part k); a part whose look can change
// carries a MeshRenderer.
#include <array>

#include "engine/graphics/material.h"
#include "engine/scene/transform.h"
#include "game/world/game_enums.h"
#include "game/world/game_settings.h"

namespace redline {

// Gives part `type` of `model` the material `good` and returns the part. A
// part without a MeshRenderer keeps its look. The wheels are fitted as a pair:
// dressing one dresses the other too, if it has a MeshRenderer. Throws
// std::out_of_range (naming the model) when the model lacks that part.
Transform& DressPart(Transform& model, PartType type, const Material& good);

// Dresses every part `tunings` marks as fitted, of the parts `model` has.
void DressFittedParts(Transform& model, const Material& good,
                      const std::array<bool, GameSettings::kTuningPartCount>& tunings);

}  // namespace redline
