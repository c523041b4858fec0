#pragma once
// Measurements on rendered samples for the audio tests.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace redline::testing {

// Power of `samples` at `frequency` (Hann-windowed Goertzel), so a tone's
// energy does not leak into its neighbours.
inline double PowerAt(std::span<const float> samples, double frequency, double sampleRate) {
  const double pi = 3.14159265358979323846;
  const double coefficient = 2.0 * std::cos(2.0 * pi * frequency / sampleRate);
  const double n = double(samples.size());
  double previous = 0.0, previous2 = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double window = 0.5 - 0.5 * std::cos(2.0 * pi * double(i) / (n - 1.0));
    const double current = samples[i] * window + coefficient * previous - previous2;
    previous2 = previous;
    previous = current;
  }
  return previous * previous + previous2 * previous2 - coefficient * previous * previous2;
}

// The frequency of the strongest component between low and high, scanned in 0.25% steps.
inline double PeakFrequency(std::span<const float> samples, double low, double high, double sampleRate) {
  double best = low, bestPower = -1.0;
  for (double f = low; f <= high; f *= 1.0025) {
    const double power = PowerAt(samples, f, sampleRate);
    if (power > bestPower) {
      bestPower = power;
      best = f;
    }
  }
  return best;
}

inline float MaxStep(std::span<const float> samples) {
  float step = 0.0f;
  for (std::size_t i = 1; i < samples.size(); ++i)
    step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
  return step;
}

inline float Rms(std::span<const float> samples) {
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0f : float(std::sqrt(sum / double(samples.size())));
}

inline float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace redline::testing
