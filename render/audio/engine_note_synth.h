#pragma once
// The engine note: a mono signal synthesised from the RPM. The firing
// frequency (rpm / 60 × cylinders / 2) carries a stack of harmonics whose
// brightness rises with the RPM, over filtered intake/exhaust noise; every
// firing cycle varies a little so idle sounds lumpy, the limiter bounces the
// note near rpmLimit and a shift dips it. The RPM is slewed by a one-pole
// smoother, so the game's per-frame idle flicker becomes a steady idle.
// Pure DSP: no device, no allocation while rendering.
#include <cstdint>

#include "render/audio/dsp.h"
#include "render/audio/engine_note_params.h"

namespace redline::render {

struct EngineNoteConfig {
  float sampleRate = 48000.0f;
  int cylinders = 4;               // 2: a twin, 4: a four
  float smoothingSeconds = 0.07f;  // time constant of the RPM slew
  float volume = 0.5f;             // the note's level under the one-shots
  std::uint32_t seed = 0x9E3779B9u;
};

class EngineNoteSynth {
 public:
  explicit EngineNoteSynth(EngineNoteConfig config = {});

  // Takes effect from the next sample rendered. The first parameters of a
  // running note set the RPM at once (no glide up from zero).
  void SetParams(const EngineNoteParams& params);
  const EngineNoteParams& params() const { return params_; }
  void SetVolume(float volume);

  // Writes `count` mono samples, each within [-1, 1].
  void Render(float* out, int count);

  // The slewed RPM the pitch follows (before the limiter's bounce).
  float smoothedRpm() const { return smoothedRpm_; }
  float firingFrequency() const { return FiringFrequency(smoothedRpm_, config_.cylinders); }
  static float FiringFrequency(float rpm, int cylinders) { return rpm / 60.0f * float(cylinders) * 0.5f; }
  const EngineNoteConfig& config() const { return config_; }

 private:
  void StartCycle(float normalizedRpm);
  void UpdateBlockShape(float normalizedRpm);

  EngineNoteConfig config_;
  EngineNoteParams params_;
  bool hasRpm_ = false;
  NoiseSource noise_;
  float rpmCoefficient_;
  float gainCoefficient_;
  float shiftCoefficient_;

  float smoothedRpm_ = 800.0f;
  float phase_ = 0.0f;          // of the firing cycle, 0..1
  float cycleStrength_ = 1.0f;  // this cycle's strength (the lumpiness)
  float amplitude_ = 1.0f;      // glides towards it
  float cyclePitch_ = 1.0f;     // this cycle's period wobble
  float limiterPhase_ = 0.0f;
  float gain_ = 0.0f;  // volume, slewed
  float shiftGain_ = 1.0f;
  float noiseState_ = 0.0f;  // low-passed noise

  // Shape for the current block, refreshed every few samples.
  static constexpr int kHarmonics = 12;
  static constexpr int kShapeBlock = 32;
  float harmonicWeights_[kHarmonics] = {};
  int harmonicCount_ = 1;
  float noiseCoefficient_ = 0.0f;
  float noiseLevel_ = 0.0f;
};

}  // namespace redline::render
