#pragma once
// What the engine note is asked to sound like: the generator's inputs, copied
// from the scene once a frame and handed to the audio thread by value.
#include "engine/graphics/engine_voice.h"

namespace redline::render {

struct EngineNoteParams {
  bool running = false;  // a generator is in the scene; otherwise the note fades out
  float rpm = 800.0f;
  float minRpm = 800.0f;
  float maxRpm = 11000.0f;
  float rpmLimit = 11000.0f;
  float gasPedal = 0.0f;  // 0..1, a floor under the load the note works out
  float volume = 1.0f;    // the generator's volume, 0..1
  bool isShifting = false;
  bool isReversing = false;
  float vehicleSpeed = 0.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  EngineVoice voice;
};

// The same parameters with every value usable: NaN, infinities and values out
// of range are brought into range (a NaN RPM reads as the idle minimum), and
// a voice that cannot be built (no cylinders, angles out of order) becomes
// the default four.
EngineNoteParams Sanitized(const EngineNoteParams& params);

}  // namespace redline::render
