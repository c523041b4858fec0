/*
 * Makes engine note inputs finite and bounded, so the synth can divide by the RPM range and
 * multiply by the levels without checking them again.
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

}  // namespace

EngineNoteParams Sanitized(const EngineNoteParams& in) {
  EngineNoteParams out = in;
  const EngineNoteParams defaults;
  out.minRpm = std::isfinite(in.minRpm) ? std::clamp(in.minRpm, kLowestRpm, kHighestRpm) : defaults.minRpm;
  out.maxRpm = std::isfinite(in.maxRpm) ? std::clamp(in.maxRpm, kLowestRpm, kHighestRpm) : defaults.maxRpm;
  // The synth divides by maxRpm - minRpm, so the range must stay positive. A minimum of 30000 with
  // a maximum of 50 clamps to 20000 and 100, fails here, and becomes 800 and 11000.
  if (out.maxRpm <= out.minRpm) {
    out.minRpm = defaults.minRpm;
    out.maxRpm = defaults.maxRpm;
  }
  // +inf clamps to the top; NaN and -inf read as idle.
  out.rpm = std::isnan(in.rpm) ? out.minRpm : std::clamp(in.rpm, out.minRpm, out.maxRpm);
  out.rpmLimit = std::isnan(in.rpmLimit) ? out.maxRpm : std::clamp(in.rpmLimit, out.minRpm, kHighestRpm);
  out.gasPedal = Unit(in.gasPedal);
  out.volume = Unit(in.volume);
  out.vehicleSpeed = std::isfinite(in.vehicleSpeed) ? in.vehicleSpeed : 0.0f;
  return out;
}

}  // namespace redline::render
