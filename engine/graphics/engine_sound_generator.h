#pragma once
// Engine noise made from an RPM value. The game writes currentRpm every
// frame, and the voice of the bike on the dyno; the sound backend reads
// them (over minRpm..maxRpm) and works out the load from how the RPM moves:
// climbing is on the throttle, falling is off it.
#include "engine/graphics/engine_voice.h"
#include "engine/scene/component.h"

namespace redline {

class EngineSoundGenerator : public ComponentOf<EngineSoundGenerator> {
 public:
  float currentRpm = 800.0f;
  float minRpm = 800.0f;
  float maxRpm = 11000.0f;
  float volume = 1.0f;
  // Inputs the scene sets.
  float rpmLimit = 11000.0f;  // where the limiter cuts in
  float gasPedal = 0.0f;      // 0..1, a floor under the load worked out from the RPM
  bool isShifting = false;
  bool isReversing = false;
  float vehicleSpeed = 0.0f;  // world units per second
  // The engine's build (the bike's voice).
  EngineVoice voice;
  float pan = 0.0f;  // -1 left .. 1 right
  // A second engine heard beside the first (a rival's): it sounds at
  // rpmShare of the scene's leading generator's RPM instead of its own.
  bool followsLeader = false;
  float rpmShare = 1.0f;
};

}  // namespace redline
