#pragma once
// Small sample-level helpers shared by the synths and the mixer.
#include <cmath>
#include <cstdint>

namespace redline::render {

inline constexpr float kTwoPi = 6.28318530717958647692f;

// Linear up to 0.5, then a smooth knee towards ±1 that never reaches past it.
// NaN comes out as silence, so one bad sample can never reach the device.
inline float SoftClip(float x) {
  if (!(x == x)) return 0.0f;
  const float magnitude = std::fabs(x);
  if (magnitude <= 0.5f) return x;
  const float over = (magnitude - 0.5f) * 2.0f;  // slope 1 at the knee
  const float shaped = 0.5f + 0.5f * (over / (1.0f + over));
  return x < 0.0f ? -shaped : shaped;
}

// Coefficient of a one-pole smoother x += a * (target - x) with time constant `seconds`.
inline float OnePoleCoefficient(float seconds, float sampleRate) {
  if (!(seconds > 0.0f)) return 1.0f;
  return 1.0f - std::exp(-1.0f / (seconds * sampleRate));
}

// xorshift32: cheap, seeded, and the same on every platform, so renders repeat exactly.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed = 0x2545F491u) : state_(seed == 0 ? 0x2545F491u : seed) {}
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  // Uniform in [0, 1).
  float NextUnit() { return 0.5f * (Next() + 1.0f); }

 private:
  std::uint32_t state_;
};

}  // namespace redline::render
