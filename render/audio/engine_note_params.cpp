/*
 * Turns one frame's engine inputs into values the synth can divide by and index with unchecked,
 * keeping no state. The RPM range is settled first, since the current RPM and the limit are
 * clamped against it. A voice's cylinder layout is kept or replaced whole, its tone values one by
 * one.
 */
#include "render/audio/engine_note_params.h"

#include <algorithm>
#include <cmath>

namespace redline::render {
namespace {

constexpr float kLowestRpm = 100.0f;
constexpr float kHighestRpm = 20000.0f;

float Unit(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Unlike Unit, an infinity takes the fallback, not the nearer bound.
float Within(float value, float low, float high, float fallback) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

bool Buildable(const EngineVoice& voice) {
  if (voice.cylinders < 1 || voice.cylinders > EngineVoice::kMaxCylinders) return false;
  // Starts below zero so a first angle of 0 passes; 0, 180, 180 fails on the repeat.
  float previous = -1.0f;
  for (int c = 0; c < voice.cylinders; ++c) {
    const float angle = voice.firingAngles[std::size_t(c)];
    if (!std::isfinite(angle) || angle <= previous || angle >= 720.0f) return false;
    previous = angle;
  }
  // The synth fires cylinder 0 as the crank wraps at 720, without reading its angle.
  return voice.firingAngles[0] == 0.0f;
}

EngineVoice SanitizedVoice(const EngineVoice& in) {
  EngineVoice out = Buildable(in) ? in : EngineVoice{};
  const EngineVoice defaults;
  out.exhaustLength = Within(in.exhaustLength, 0.2f, 3.0f, defaults.exhaustLength);
  out.bodyResonance = Within(in.bodyResonance, 40.0f, 4000.0f, defaults.bodyResonance);
  out.brightResonance = Within(in.brightResonance, 200.0f, 12000.0f, defaults.brightResonance);
  out.intake = Unit(in.intake);
  out.mechanical = Unit(in.mechanical);
  out.crackle = Unit(in.crackle);
  return out;
}

}  // namespace

EngineNoteParams Sanitized(const EngineNoteParams& in) {
  EngineNoteParams out = in;
  const EngineNoteParams defaults;
  out.minRpm = std::isfinite(in.minRpm) ? std::clamp(in.minRpm, kLowestRpm, kHighestRpm) : defaults.minRpm;
  out.maxRpm = std::isfinite(in.maxRpm) ? std::clamp(in.maxRpm, kLowestRpm, kHighestRpm) : defaults.maxRpm;
  // The synth divides by this range, so it must stay above zero; 9000 to 5000 becomes 800 to
  // 11000.
  if (out.maxRpm <= out.minRpm) {
    out.minRpm = defaults.minRpm;
    out.maxRpm = defaults.maxRpm;
  }
  // +inf clamps to the top; NaN and -inf read as idle.
  out.rpm = std::isnan(in.rpm) ? out.minRpm : std::clamp(in.rpm, out.minRpm, out.maxRpm);
  // May lie above maxRpm.
  out.rpmLimit = std::isnan(in.rpmLimit) ? out.maxRpm : std::clamp(in.rpmLimit, out.minRpm, kHighestRpm);
  out.gasPedal = Unit(in.gasPedal);
  out.volume = Unit(in.volume);
  out.vehicleSpeed = std::isfinite(in.vehicleSpeed) ? in.vehicleSpeed : 0.0f;
  out.pan = Within(in.pan, -1.0f, 1.0f, 0.0f);
  out.voice = SanitizedVoice(in.voice);
  return out;
}

}  // namespace redline::render
