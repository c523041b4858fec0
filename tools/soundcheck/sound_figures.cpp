/*
 * Reduces a stretch of mono samples to a handful of level, spectrum and pulse figures, prints them
 * as one line, and compares two sets by octave band. Measure takes level and peak straight from
 * the samples, the spectral figures from AveragedPower, which runs Fft on each frame, and the
 * pulse from PulseRate. Input too short for one window, or for about a second of envelope, leaves
 * the spectral or pulse figures at zero while the level is still measured.
 */
#include "tools/soundcheck/sound_figures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace redline::soundcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kWindow = 8192;

// In-place radix-2 transform without scaling; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  // Puts the data in bit-reversed order, which the butterflies below expect. j counts with its
  // bits mirrored: for n = 8, i = 3 (011) meets j = 6 (110). Swapping only when i < j keeps a pair
  // from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * kPi / double(length));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> a = data[start + k];
        const std::complex<double> b = data[start + k + length / 2] * w;
        data[start + k] = a + b;
        data[start + k + length / 2] = a - b;
        w *= step;
      }
    }
  }
}

// Power per bin (0..kWindow/2) averaged over half-overlapping Hann windows.
std::vector<double> AveragedPower(std::span<const float> mono) {
  std::vector<double> power(kWindow / 2 + 1, 0.0);
  // Also guarantees at least one frame for the division at the end.
  if (mono.size() < kWindow) return power;
  std::vector<std::complex<double>> frame(kWindow);
  int frames = 0;
  // A tail that doesn't fill a window is left out: 20000 samples give frames at 0, 4096 and 8192,
  // and nothing from 16384 on counts.
  for (std::size_t start = 0; start + kWindow <= mono.size(); start += kWindow / 2, ++frames) {
    for (std::size_t i = 0; i < kWindow; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / double(kWindow - 1));
      frame[i] = double(mono[start + i]) * hann;
    }
    Fft(frame);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
  }
  for (double& p : power) p /= frames;
  return power;
}

// The loudness envelope at 1 kHz, its repetition rate from 3 to 120 Hz.
double PulseRate(std::span<const float> mono, double sampleRate) {
  const int decimation = std::max(1, int(std::lround(sampleRate / 1000.0)));
  const double rate = sampleRate / decimation;
  // One-pole low-pass at about 150 Hz, run on every sample before decimation to limit aliasing in
  // the envelope.
  const double coefficient = 1.0 - std::exp(-2.0 * kPi * 150.0 / sampleRate);
  std::vector<double> envelope;
  double smooth = 0.0;
  for (std::size_t i = 0; i < mono.size(); ++i) {
    smooth += coefficient * (std::fabs(double(mono[i])) - smooth);
    if (i % std::size_t(decimation) == 0) envelope.push_back(smooth);
  }
  if (envelope.size() < std::size_t(rate)) return 0.0;
  double mean = 0.0;
  for (double e : envelope) mean += e;
  mean /= double(envelope.size());
  // Without this, a steady level would correlate strongly at every lag.
  for (double& e : envelope) e -= mean;
  const int shortest = int(rate / 120.0);
  const int longest = int(rate / 3.0);
  std::vector<double> correlation(std::size_t(longest + 2), 0.0);
  double zero = 0.0;
  for (double e : envelope) zero += e * e;
  if (zero <= 0.0) return 0.0;
  // One extra lag on each side gives the peak test below its neighbours, hence the size of longest
  // + 2.
  for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
    double sum = 0.0;
    for (std::size_t i = std::size_t(lag); i < envelope.size(); ++i) sum += envelope[i] * envelope[i - std::size_t(lag)];
    correlation[std::size_t(lag)] = sum / zero;
  }
  double best = 0.0;
  for (int lag = shortest; lag <= longest; ++lag) best = std::max(best, correlation[std::size_t(lag)]);
  if (best < 0.1) return 0.0;
  // The first peak nearly as strong as the best: the shortest period that repeats.
  for (int lag = shortest; lag <= longest; ++lag) {
    const double c = correlation[std::size_t(lag)];
    // At a rate of 1000, with 0.85 at lag 40 and 0.95 at lag 80, the threshold is 0.76, so lag 40
    // wins and gives 25 Hz, not 12.5.
    if (c >= 0.8 * best && c >= correlation[std::size_t(lag - 1)] && c >= correlation[std::size_t(lag + 1)])
      return rate / lag;
  }
  return 0.0;
}

double Db(double value) {
  return value > 1e-10 ? 20.0 * std::log10(value) : -200.0;
}

}  // namespace

SoundFigures Measure(std::span<const float> mono, double sampleRate) {
  SoundFigures figures;
  figures.seconds = double(mono.size()) / sampleRate;
  double squares = 0.0;
  double peak = 0.0;
  for (float sample : mono) {
    squares += double(sample) * sample;
    peak = std::max(peak, double(std::fabs(sample)));
  }
  if (!mono.empty()) figures.rmsDb = Db(std::sqrt(squares / double(mono.size())));
  figures.peakDb = Db(peak);

  const std::vector<double> power = AveragedPower(mono);
  const double binHz = sampleRate / double(kWindow);
  double total = 0.0, weighted = 0.0, above300 = 0.0, above2k = 0.0;
  // Bin 0 is skipped: a constant offset isn't sound, and log2 of 0 Hz has no band.
  for (std::size_t k = 1; k < power.size(); ++k) {
    const double hz = double(k) * binHz;
    total += power[k];
    weighted += power[k] * hz;
    if (hz > 300.0) above300 += power[k];
    if (hz > 2000.0) above2k += power[k];
    // Rounds to the nearest octave centre: 1000 Hz gives log2(32) = 5, and band 5 spans about 707
    // to 1414 Hz. Energy outside the bands still counts in the total, so the shares can sum to
    // less than 1.
    const int band = int(std::floor(std::log2(hz / 31.25) + 0.5));
    if (band >= 0 && band < SoundFigures::kBands) figures.bandShares[std::size_t(band)] += power[k];
  }
  if (total > 0.0) {
    figures.centroidHz = weighted / total;
    figures.shareAbove300 = above300 / total;
    figures.shareAbove2k = above2k / total;
    for (double& share : figures.bandShares) share /= total;
  }
  figures.pulseHz = PulseRate(mono, sampleRate);
  return figures;
}

std::string Describe(const SoundFigures& f) {
  std::string bands;
  for (double share : f.bandShares) bands += fmt::format(" {:.0f}", 100.0 * share);
  return fmt::format(
      "{:.1f} s  rms {:.1f} dBFS  peak {:.1f} dBFS  centroid {:.0f} Hz  >300 Hz {:.1f}%  >2 kHz {:.1f}%  "
      "pulse {:.1f} Hz  octaves(%){}",
      f.seconds, f.rmsDb, f.peakDb, f.centroidHz, 100.0 * f.shareAbove300, 100.0 * f.shareAbove2k, f.pulseHz,
      bands);
}

double SpectrumDistanceDb(const SoundFigures& a, const SoundFigures& b) {
  double sum = 0.0;
  int count = 0;
  for (int k = 0; k < SoundFigures::kBands; ++k) {
    const double x = a.bandShares[std::size_t(k)], y = b.bandShares[std::size_t(k)];
    if (x < 1e-6 && y < 1e-6) continue;
    // Shares are power, hence the factor 10: 0.2 against 0.1 is about 3 dB. The 1e-6 floor keeps
    // an empty band finite, so 0.1 against 0 gives 50 dB.
    const double difference = 10.0 * std::log10(std::max(x, 1e-6) / std::max(y, 1e-6));
    sum += difference * difference;
    ++count;
  }
  return count ? std::sqrt(sum / count) : 0.0;
}

}  // namespace redline::soundcheck
