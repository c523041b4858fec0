#pragma once
// Engine noise made from an RPM value. The game writes currentRpm every
// frame; the sound backend reads it (pitch and blend over minRpm..maxRpm).
#include "engine/scene/component.h"

namespace redline {

class EngineSoundGenerator : public ComponentOf<EngineSoundGenerator> {
 public:
  float currentRpm = 800.0f;
  float minRpm = 800.0f;
  float maxRpm = 11000.0f;
  float volume = 1.0f;
  // Inputs the scene sets; the game writes only currentRpm.
  float rpmLimit = 11000.0f;  // where the limiter cuts in
  float gasPedal = 0.0f;      // 0..1
  bool isShifting = false;
  bool isReversing = false;
  float vehicleSpeed = 0.0f;  // world units per second
};

}  // namespace redline
