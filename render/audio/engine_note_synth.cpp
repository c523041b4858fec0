#include "render/audio/engine_note_synth.h"

#include <algorithm>
#include <cmath>

namespace redline::render {
namespace {

constexpr int kShapeBlock = 32;  // samples between updates of the slower controls
constexpr float kGainSeconds = 0.01f;
constexpr float kSoundSpeed = 500.0f;      // m/s in a hot exhaust
constexpr float kPipeReflection = 0.55f;   // the open end sends this much back, inverted
constexpr float kPipeDamping = 0.45f;      // the loop's low-pass: high modes die sooner
constexpr float kRarefaction = 0.5f;       // the suck behind each pulse, so pulses carry no DC
constexpr float kIdleLoad = 0.1f;          // an idling engine still works against itself
constexpr float kFullLoadSlope = 3500.0f;  // rpm per second climbed at wide open throttle
constexpr float kSlopeSeconds = 0.1f;
constexpr float kLoadAttackSeconds = 0.04f;
constexpr float kLoadReleaseSeconds = 0.15f;
constexpr float kHeldAtLimitRpm = 300.0f;  // asked for this close to the limit counts as wide open
constexpr float kLimiterBand = 250.0f;     // rpm below the limit where the cut starts
constexpr float kLimiterHz = 13.0f;        // cut bursts per second
constexpr float kLimiterDuty = 0.45f;      // share of each burst with the ignition cut
constexpr float kLimiterBounceRpm = 350.0f;
constexpr float kShiftDropRpm = 600.0f;    // a fall this sudden in one frame is a shift
constexpr float kShiftFromRpm = 2500.0f;
constexpr float kShiftCutSeconds = 0.07f;
constexpr float kOverrunFromRpm = 3500.0f;
constexpr float kPopSeconds = 0.006f;
constexpr float kTickSeconds = 0.0012f;
constexpr float kDcBlockHz = 30.0f;
constexpr float kLevel = 0.8f;  // the whole note to about -4 dBFS peaks at full load

}  // namespace

void EngineNoteSynth::Resonator::Tune(float hz, float q, float sampleRate) {
  const float w0 = kTwoPi * std::min(hz, 0.45f * sampleRate) / sampleRate;
  const float alpha = std::sin(w0) / (2.0f * q);
  const float norm = 1.0f / (1.0f + alpha);
  b0 = alpha * norm;
  a1 = -2.0f * std::cos(w0) * norm;
  a2 = (1.0f - alpha) * norm;
}

float EngineNoteSynth::Resonator::Process(float x) {
  const float y = b0 * (x - x2) - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

void EngineNoteSynth::PulseShaper::SetWidth(float seconds, float sampleRate) {
  const float samples = std::max(seconds * sampleRate, 1.0f);
  pole = std::exp(-1.0f / samples);
  scale = 2.71828183f / samples;
}

float EngineNoteSynth::PulseShaper::Process(float impulse) {
  s1 = impulse + pole * s1;
  s2 = s1 + pole * s2;
  return s2 * scale;
}

EngineNoteSynth::EngineNoteSynth(EngineNoteConfig config)
    : config_(config),
      noise_(config.seed),
      rpmCoefficient_(0.0f),
      gainCoefficient_(0.0f) {
  if (!(config_.sampleRate >= 8000.0f)) config_.sampleRate = 48000.0f;
  rpmCoefficient_ = OnePoleCoefficient(config_.smoothingSeconds, config_.sampleRate);
  gainCoefficient_ = OnePoleCoefficient(kGainSeconds, config_.sampleRate);
  SetVolume(config.volume);
  params_ = Sanitized(params_);
  smoothedRpm_ = blockStartRpm_ = params_.rpm;
  popDecay_ = std::exp(-1.0f / (kPopSeconds * config_.sampleRate));
  tickDecay_ = std::exp(-1.0f / (kTickSeconds * config_.sampleRate));
  dcPole_ = std::exp(-kTwoPi * kDcBlockHz / config_.sampleRate);
  ConfigureVoice();
  nextCylinder_ = voice_.cylinders > 1 ? 1 : 0;
}

void EngineNoteSynth::SetVolume(float volume) {
  config_.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void EngineNoteSynth::SetParams(const EngineNoteParams& params) {
  const EngineNoteParams clean = Sanitized(params);
  // A note starting from silence begins at its RPM rather than sweeping up to it.
  const bool silent = !params_.running && gain_ < 1e-4f;
  if (clean.running && (!hasRpm_ || silent)) {
    smoothedRpm_ = blockStartRpm_ = clean.rpm;
    slope_ = 0.0f;
    hasRpm_ = true;
  } else if (params_.running && clean.running && params_.rpm > kShiftFromRpm &&
             clean.rpm < params_.rpm - kShiftDropRpm) {
    shiftCut_ = int(kShiftCutSeconds * config_.sampleRate);
  }
  const bool newVoice = !(clean.voice == voice_);
  params_ = clean;
  if (newVoice) ConfigureVoice();
}

void EngineNoteSynth::ConfigureVoice() {
  const bool newCycle = voice_.cylinders != params_.voice.cylinders;
  voice_ = params_.voice;
  const float rate = config_.sampleRate;
  pipeLength_ = std::clamp(int(std::lround(2.0f * voice_.exhaustLength / kSoundSpeed * rate)), 16,
                           int(pipe_.size()));
  pipe_.fill(0.0f);
  pipeIndex_ = 0;
  body_.Tune(voice_.bodyResonance, 3.5f, rate);
  bright_.Tune(voice_.brightResonance, 2.5f, rate);
  if (newCycle) nextCylinder_ = 0;  // cylinder 0 fires when the crank comes round
}

void EngineNoteSynth::UpdateShape() {
  const float rate = config_.sampleRate;
  const float blockSeconds = float(kShapeBlock) / rate;
  const float range = params_.maxRpm - params_.minRpm;
  normalized_ = std::clamp((smoothedRpm_ - params_.minRpm) / range, 0.0f, 1.0f);

  // The load, from how the RPM moves.
  const float slopeNow = (smoothedRpm_ - blockStartRpm_) / blockSeconds;
  blockStartRpm_ = smoothedRpm_;
  slope_ += (1.0f - std::exp(-blockSeconds / kSlopeSeconds)) * (slopeNow - slope_);
  float target = std::clamp(kIdleLoad + slope_ / kFullLoadSlope, 0.0f, 1.0f);
  const float limit = params_.rpmLimit;
  if (params_.rpm >= limit - kHeldAtLimitRpm && smoothedRpm_ >= limit - 2.0f * kHeldAtLimitRpm) target = 1.0f;
  target = std::max(target, params_.gasPedal);
  const float seconds = target > load_ ? kLoadAttackSeconds : kLoadReleaseSeconds;
  load_ += (1.0f - std::exp(-blockSeconds / seconds)) * (target - load_);

  // The limiter: ignition cut in bursts while the engine is held at the top.
  limiterDepth_ = load_ > 0.4f ? std::clamp((smoothedRpm_ - (limit - kLimiterBand)) / 150.0f, 0.0f, 1.0f) : 0.0f;
  wasLimiterCutting_ = limiterCutting_;
  if (limiterDepth_ > 0.0f) {
    limiterPhase_ += kLimiterHz * blockSeconds;
    if (limiterPhase_ >= 1.0f) limiterPhase_ -= 1.0f;
    limiterCutting_ = limiterPhase_ < kLimiterDuty;
  } else {
    limiterPhase_ = kLimiterDuty;  // the first cut comes a moment after reaching the top
    limiterCutting_ = false;
  }
  limiterDip_ = limiterDepth_ * (0.5f - 0.5f * std::cos(kTwoPi * limiterPhase_)) * kLimiterBounceRpm;

  // Sharper pulses and a brighter ring under load and with the revs.
  const float work = load_ * (0.3f + 0.7f * normalized_);
  pressure_.SetWidth(0.0005f * (1.0f - 0.3f * normalized_) * (1.0f - 0.4f * load_), rate);
  rarefaction_.SetWidth(0.0014f * (1.0f - 0.3f * load_), rate);
  brightLevel_ = 0.3f + 2.2f * work;
  intakeLevel_ = voice_.intake * (0.03f + 0.5f * work);
  mechanicalLevel_ = voice_.mechanical * (0.02f + 0.05f * normalized_);
  intakeBand_.Tune(1400.0f + 2400.0f * normalized_, 1.2f, rate);
  // Sparse idle pulses ring on in the pipe: an idle is not as far below full song as the pulse count says.
  loudness_ = (0.8f + 0.4f * load_) * (1.8f - 0.8f * normalized_);
}

void EngineNoteSynth::Fire(float normalizedRpm) {
  tickLevel_ = 1.0f;
  const bool cut = limiterCutting_ || shiftCut_ > 0 || params_.isShifting;
  if (cut) {
    // Only the pumping of the piston; unburnt mixture may bang in the pipe.
    impulse_ += 0.05f;
    ++cutFirings_;
    if (limiterCutting_ && noise_.NextUnit() < 0.2f * voice_.crackle) {
      popLevel_ = std::max(popLevel_, 0.5f + 0.4f * noise_.NextUnit());
      ++pops_;
    }
    return;
  }
  ++firings_;
  const float idleness = (1.0f - normalizedRpm) * (1.0f - normalizedRpm);
  const float strength = (0.3f + 0.7f * load_) * (1.0f + (0.06f + 0.35f * idleness) * noise_.Next());
  impulse_ += strength;
  // On a closed throttle from high revs the pipe is hot and the mixture lean: it pops.
  if (load_ < 0.3f && smoothedRpm_ > kOverrunFromRpm) {
    const float heat = std::min((smoothedRpm_ - kOverrunFromRpm) / 5000.0f, 1.0f);
    if (noise_.NextUnit() < 0.35f * voice_.crackle * heat) {
      popLevel_ = std::max(popLevel_, 0.6f + 0.6f * noise_.NextUnit());
      ++pops_;
    }
  }
}

void EngineNoteSynth::Render(float* out, int count) {
  const float rate = config_.sampleRate;
  const float targetRpm = params_.rpm;
  const float targetGain = params_.running ? params_.volume * config_.volume : 0.0f;
  const int cylinders = voice_.cylinders;

  for (int i = 0; i < count; ++i) {
    if (sampleInBlock_ == 0) UpdateShape();
    sampleInBlock_ = (sampleInBlock_ + 1) % kShapeBlock;
    smoothedRpm_ += rpmCoefficient_ * (targetRpm - smoothedRpm_);
    gain_ += gainCoefficient_ * (targetGain - gain_);
    if (shiftCut_ > 0) --shiftCut_;

    // The crank turns; each cylinder fires as it passes its angle.
    const float rpm = smoothedRpm_ - limiterDip_;
    crankDegrees_ += rpm * 6.0f / rate;
    for (;;) {
      const float due = nextCylinder_ == 0 ? 720.0f : voice_.firingAngles[std::size_t(nextCylinder_)];
      if (crankDegrees_ < due) break;
      if (nextCylinder_ == 0) crankDegrees_ -= 720.0f;
      Fire(normalized_);
      nextCylinder_ = (nextCylinder_ + 1) % cylinders;
    }

    // The pulse, and what the exhaust makes of it.
    const float pulse = pressure_.Process(impulse_) - kRarefaction * rarefaction_.Process(impulse_);
    impulse_ = 0.0f;
    const float pop = popLevel_ * noise_.Next();
    popLevel_ *= popDecay_;
    const float excitation = pulse + 1.5f * pop;
    const float returning = pipe_[std::size_t(pipeIndex_)];
    pipeDamping_ += kPipeDamping * (returning - pipeDamping_);
    const float pipe = excitation - kPipeReflection * pipeDamping_;
    pipe_[std::size_t(pipeIndex_)] = pipe;
    if (++pipeIndex_ >= pipeLength_) pipeIndex_ = 0;
    const float ring = 1.2f * body_.Process(pipe) + brightLevel_ * bright_.Process(pipe);

    // The intake breathes with the pulses; the valve train ticks after each firing.
    const float breath = 0.4f + 0.6f * std::min(std::fabs(pulse) * 1.5f, 1.0f);
    const float intake = intakeBand_.Process(noise_.Next()) * intakeLevel_ * breath;
    const float hiss = noise_.Next();
    const float mechanical = (hiss - hissPrevious_) * mechanicalLevel_ * (0.25f + tickLevel_);
    hissPrevious_ = hiss;
    tickLevel_ *= tickDecay_;

    const float sum = pipe + ring + intake + mechanical;
    dcOut_ = sum - dcIn_ + dcPole_ * dcOut_;
    dcIn_ = sum;
    float shaped = SoftClip(dcOut_ * loudness_ * kLevel * gain_);
    if (!std::isfinite(shaped)) shaped = 0.0f;
    out[i] = shaped;
  }
}

}  // namespace redline::render
