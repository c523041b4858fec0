/*
 * Generates the note sample by sample from parameters that SetParams has cleaned. Render slews the
 * RPM and gains towards their targets, refreshes the harmonic and noise shape every kShapeBlock
 * samples, and advances a firing phase whose wrap draws new random variation through StartCycle.
 * Phases, gains and filter state carry over between calls, so consecutive renders join without a
 * jump. SetParams and Render share this state without a lock, so the caller must keep them from
 * running at the same time.
 */
#include "render/audio/engine_note_synth.h"

#include <algorithm>
#include <cmath>

namespace redline::render {
namespace {

constexpr float kGainSeconds = 0.01f;
constexpr float kShiftSeconds = 0.02f;
constexpr float kShiftDip = 0.35f;      // level while the clutch is in
constexpr float kLimiterBand = 200.0f;  // rpm below the limit where the bounce fades in
constexpr float kLimiterHz = 12.0f;     // ignition cut rate
constexpr float kLimiterBounceRpm = 250.0f;
constexpr float kLimiterCut = 0.6f;
constexpr float kCycleSmoothing = 0.02f;  // per sample: a cycle's strength glides in, no steps

}  // namespace

EngineNoteSynth::EngineNoteSynth(EngineNoteConfig config)
    : config_(config),
      noise_(config.seed),
      rpmCoefficient_(OnePoleCoefficient(config.smoothingSeconds, config.sampleRate)),
      gainCoefficient_(OnePoleCoefficient(kGainSeconds, config.sampleRate)),
      shiftCoefficient_(OnePoleCoefficient(kShiftSeconds, config.sampleRate)) {
  if (!(config_.sampleRate >= 8000.0f)) config_.sampleRate = 48000.0f;
  config_.cylinders = std::clamp(config_.cylinders, 1, 16);
  SetVolume(config.volume);
  params_ = Sanitized(params_);
  smoothedRpm_ = params_.rpm;
}

void EngineNoteSynth::SetVolume(float volume) {
  config_.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void EngineNoteSynth::SetParams(const EngineNoteParams& params) {
  const EngineNoteParams clean = Sanitized(params);
  // A note starting from silence begins at its RPM rather than sweeping up to it.
  const bool silent = !params_.running && gain_ < 1e-4f;
  // hasRpm_ covers the very first running note; silent covers a restart after the fade-out has
  // finished. A note restarted while still audible keeps its smoothedRpm_ and glides instead,
  // which avoids a pitch jump.
  if (clean.running && (!hasRpm_ || silent)) {
    smoothedRpm_ = clean.rpm;
    hasRpm_ = true;
  }
  params_ = clean;
}

void EngineNoteSynth::StartCycle(float normalizedRpm) {
  // Squared so the unevenness gathers near idle: at normalizedRpm 0 the strength varies by up to
  // 0.33 and the pitch by 0.034, while at 1 only 0.03 and 0.004 remain.
  const float idleness = (1.0f - normalizedRpm) * (1.0f - normalizedRpm);
  cycleStrength_ = 1.0f + (0.03f + 0.3f * idleness) * noise_.Next();
  cyclePitch_ = 1.0f + (0.004f + 0.03f * idleness) * noise_.Next();
}

void EngineNoteSynth::UpdateBlockShape(float normalizedRpm) {
  const float gas = params_.gasPedal;
  float brightness = std::min(0.45f + 0.4f * normalizedRpm + 0.1f * gas, 0.92f);
  if (params_.isShifting) brightness *= 0.8f;

  const float frequency = FiringFrequency(smoothedRpm_, config_.cylinders);
  // Harmonics stop at 0.45 of the sample rate to keep them from aliasing. At 48 kHz, 16 cylinders
  // at 20000 rpm fire at about 2667 Hz, which leaves room for 8 of the 12.
  const int belowNyquist = int(0.45f * config_.sampleRate / std::max(frequency, 1.0f));
  harmonicCount_ = std::clamp(belowNyquist, 1, kHarmonics);
  float total = 0.0f;
  float weight = 1.0f;
  for (int k = 0; k < harmonicCount_; ++k) {
    harmonicWeights_[k] = weight / std::sqrt(float(k + 1));
    total += harmonicWeights_[k];
    weight *= brightness;
  }
  for (int k = 0; k < harmonicCount_; ++k) harmonicWeights_[k] /= total;  // the stack stays within ±1

  const float cutoff = 400.0f + 3600.0f * normalizedRpm + 800.0f * gas;
  noiseCoefficient_ = 1.0f - std::exp(-kTwoPi * cutoff / config_.sampleRate);
  // A one-pole low-pass shrinks white noise by sqrt(a / (2 - a)): undo it so the
  // roar's loudness follows the RPM and the pedal, not the filter.
  const float loss = std::sqrt(noiseCoefficient_ / (2.0f - noiseCoefficient_));
  noiseLevel_ = (0.04f + 0.1f * normalizedRpm + 0.14f * gas) / std::max(loss, 1e-3f);
}

void EngineNoteSynth::Render(float* out, int count) {
  const float sampleRate = config_.sampleRate;
  const float targetRpm = params_.rpm;
  const float range = params_.maxRpm - params_.minRpm;
  const float targetGain = params_.running ? params_.volume * config_.volume : 0.0f;
  const float shiftTarget = params_.isShifting ? kShiftDip : 1.0f;
  const float limiterStart = params_.rpmLimit - kLimiterBand;
  const float cyclesPerRpm = float(config_.cylinders) * 0.5f / 60.0f / sampleRate;

  for (int i = 0; i < count; ++i) {
    smoothedRpm_ += rpmCoefficient_ * (targetRpm - smoothedRpm_);
    gain_ += gainCoefficient_ * (targetGain - gain_);
    shiftGain_ += shiftCoefficient_ * (shiftTarget - shiftGain_);
    const float normalized = std::clamp((smoothedRpm_ - params_.minRpm) / range, 0.0f, 1.0f);
    // The index restarts with each call, so the shape is rebuilt before a call's first sample and
    // the weights are filled before they are read.
    if (i % kShapeBlock == 0) UpdateBlockShape(normalized);

    float limiterDip = 0.0f;
    float rpm = smoothedRpm_;
    if (smoothedRpm_ > limiterStart) {
      // With a limit of 11000 the band starts at 10800. At 10900 the depth is 0.5, so at the peak
      // of a bounce the pitch drops by 125 rpm and the level falls to 0.7.
      const float depth = std::min((smoothedRpm_ - limiterStart) / kLimiterBand, 1.0f);
      limiterPhase_ += kLimiterHz / sampleRate;
      if (limiterPhase_ >= 1.0f) limiterPhase_ -= 1.0f;
      const float bounce = 0.5f - 0.5f * std::cos(kTwoPi * limiterPhase_);
      limiterDip = depth * bounce;
      rpm -= limiterDip * kLimiterBounceRpm;
    }

    phase_ += rpm * cyclesPerRpm * cyclePitch_;
    if (phase_ >= 1.0f) {
      phase_ -= std::floor(phase_);
      StartCycle(normalized);
    }
    const float theta = kTwoPi * phase_;
    const float s1 = std::sin(theta);
    const float twoCos = 2.0f * std::cos(theta);
    // sin(kθ) by the Chebyshev recurrence: two trig calls for the whole stack.
    float previous = 0.0f;
    float current = s1;
    float stack = harmonicWeights_[0] * s1;
    for (int k = 1; k < harmonicCount_; ++k) {
      // Starting from sin(0) = 0 and sin(θ), the first pass gives 2cos(θ)sin(θ) = sin(2θ), which
      // belongs to weight index 1.
      const float next = twoCos * current - previous;
      stack += harmonicWeights_[k] * next;
      previous = current;
      current = next;
    }

    noiseState_ += noiseCoefficient_ * (noise_.Next() - noiseState_);
    const float exhaustPulse = 0.6f + 0.2f * twoCos;  // the roar rides the firing pulses
    amplitude_ += kCycleSmoothing * (cycleStrength_ - amplitude_);

    // Louder as it revs and under load, as an engine is.
    const float loudness = 0.75f + 0.45f * normalized + 0.15f * params_.gasPedal;
    const float sample = (stack * amplitude_ + noiseState_ * noiseLevel_ * exhaustPulse) * loudness *
                         shiftGain_ * (1.0f - kLimiterCut * limiterDip);
    float shaped = SoftClip(sample * gain_);
    // SoftClip silences NaN input, but an infinite one becomes inf / inf inside it and comes out
    // as NaN.
    if (!std::isfinite(shaped)) shaped = 0.0f;
    out[i] = shaped;
  }
}

}  // namespace redline::render
