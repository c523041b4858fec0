#pragma once
// The component on a bike template: where its exhaust fires, how it sits on
// the dyno and on the race pivot, its paints, which tuning parts it offers
// and its engine's voice.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/engine_voice.h"
#include "engine/scene/component.h"
#include "game/world/game_enums.h"

namespace redline {

struct Material;

class Bike : public ComponentOf<Bike> {
 public:
  std::vector<Vector3> fireOffsets;
  float garageOffsetZ = 0.0f;
  float raceOffsetZ = 0.0f;
  EngineVoice engineVoice;  // how its engine sounds
  // [0] paint of fitted parts on the player's race bike; [1] to [6] enemy paints.
  std::vector<std::shared_ptr<const Material>> colorMaterials;
  // Entry k: the bike offers the part of tuning button k.
  std::vector<bool> tuningAvailability = std::vector<bool>(kTuningButtonCount, false);
};

}  // namespace redline
