#pragma once
// The engine note, built the way an engine makes its sound. Each cylinder
// fires at its crank angle of the voice's four-stroke cycle (so a single
// thumps, a 270° twin lopes and a four hums); each firing is a short pressure
// pulse, as strong as the load, that rings through the exhaust (a
// waveguide: the pipe's round trip fed back, inverted, at its open end) and
// the silencer's and header's resonances; the intake hisses under load and
// the valve train ticks with the RPM.
//
// The load comes from how the RPM moves (climbing is on the throttle,
// falling is off it; held at the limiter counts as wide open), with the
// generator's gas pedal as a floor. Around it: the limiter cuts the ignition
// in bursts near rpmLimit, a sudden drop of the RPM (a shift) cuts it
// briefly, and a closed throttle from high RPM pops and crackles. The RPM is
// slewed by a one-pole smoother, so the game's per-frame idle flicker
// becomes a steady idle. Pure DSP: no device, no allocation while rendering.
#include <array>
#include <cstdint>

#include "render/audio/dsp.h"
#include "render/audio/engine_note_params.h"

namespace redline::render {

struct EngineNoteConfig {
  float sampleRate = 48000.0f;
  float smoothingSeconds = 0.06f;  // time constant of the RPM slew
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

  // Not running and faded out: rendering it would give only zeros.
  bool silent() const { return !params_.running && gain_ < 1e-6f; }

  // The slewed RPM the pitch follows (before the limiter's bounce).
  float smoothedRpm() const { return smoothedRpm_; }
  // 0 (closed, the engine dragged) .. 1 (wide open), as worked out from the RPM.
  float load() const { return load_; }
  // Ignition events so far that fired, were cut (limiter, shift), and popped.
  std::int64_t firings() const { return firings_; }
  std::int64_t cutFirings() const { return cutFirings_; }
  std::int64_t pops() const { return pops_; }
  float firingFrequency() const { return FiringFrequency(smoothedRpm_, params_.voice.cylinders); }
  static float FiringFrequency(float rpm, int cylinders) { return rpm / 60.0f * float(cylinders) * 0.5f; }
  const EngineNoteConfig& config() const { return config_; }

 private:
  // A two-pole resonator (band-pass, unity gain at its centre).
  struct Resonator {
    float b0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    void Tune(float hz, float q, float sampleRate);
    float Process(float x);
  };
  // Two equal one-pole low-passes in a row: an impulse comes out as a
  // smooth pulse n·r^n, scaled to peak at 1.
  struct PulseShaper {
    float pole = 0.0f, scale = 1.0f, s1 = 0.0f, s2 = 0.0f;
    void SetWidth(float seconds, float sampleRate);
    float Process(float impulse);
  };

  void UpdateShape();
  void Fire(float normalizedRpm);
  void ConfigureVoice();

  EngineNoteConfig config_;
  EngineNoteParams params_;
  EngineVoice voice_;  // the one the filters are tuned to
  bool hasRpm_ = false;
  NoiseSource noise_;
  float rpmCoefficient_;
  float gainCoefficient_;

  float smoothedRpm_ = 800.0f;
  float blockStartRpm_ = 800.0f;
  float slope_ = 0.0f;  // rpm per second, smoothed
  float load_ = 0.1f;
  float gain_ = 0.0f;  // volume, slewed
  float crankDegrees_ = 0.0f;
  int nextCylinder_ = 0;
  int shiftCut_ = 0;  // samples left of the ignition cut of a shift
  float limiterPhase_ = 0.0f;
  bool limiterCutting_ = false;
  bool wasLimiterCutting_ = false;
  float limiterDepth_ = 0.0f;
  float limiterDip_ = 0.0f;  // rpm the limiter's bounce takes off, this block
  int sampleInBlock_ = 0;

  // The signal path.
  PulseShaper pressure_;     // the combustion pulse
  PulseShaper rarefaction_;  // the suck behind it
  float impulse_ = 0.0f;     // strength of the firing in this sample
  std::array<float, 1024> pipe_{};
  int pipeLength_ = 200;
  int pipeIndex_ = 0;
  float pipeDamping_ = 0.0f;  // the loop's low-pass state
  float pipeLoss_ = 0.3f;
  Resonator body_;
  Resonator bright_;
  Resonator intakeBand_;
  float popLevel_ = 0.0f;   // a pop's noise burst, decaying
  float popDecay_ = 0.0f;
  float tickLevel_ = 0.0f;  // the valve train's tick after each firing
  float tickDecay_ = 0.0f;
  float hissPrevious_ = 0.0f;
  float dcIn_ = 0.0f, dcOut_ = 0.0f;
  float dcPole_ = 0.0f;

  // Per block, from the RPM and the load.
  float normalized_ = 0.0f;
  float brightLevel_ = 0.0f;
  float intakeLevel_ = 0.0f;
  float mechanicalLevel_ = 0.0f;
  float loudness_ = 1.0f;

  std::int64_t firings_ = 0;
  std::int64_t cutFirings_ = 0;
  std::int64_t pops_ = 0;
};

}  // namespace redline::render
