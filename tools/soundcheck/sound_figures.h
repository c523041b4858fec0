#pragma once
// Figures of a stretch of sound that say how it is heard: loudness, peak,
// where its energy sits in the spectrum, and the rate of its pulses.
#include <array>
#include <span>
#include <string>

namespace redline::soundcheck {

struct SoundFigures {
  double seconds = 0.0;
  double rmsDb = -200.0;   // dBFS
  double peakDb = -200.0;  // dBFS, the largest sample
  double centroidHz = 0.0;
  double shareAbove300 = 0.0;  // of the energy, 0..1
  double shareAbove2k = 0.0;
  // The strongest repetition rate of the loudness (the firing pulses or the
  // whole cycle), from the autocorrelation of the envelope; 0 when none.
  double pulseHz = 0.0;
  // Energy share per octave band, centred on 31.25 Hz × 2^k.
  static constexpr int kBands = 10;
  std::array<double, kBands> bandShares{};
};

// Figures of mono samples at `sampleRate` (an averaged spectrum of Hann windows).
SoundFigures Measure(std::span<const float> mono, double sampleRate);

// One line: "rms -18.2 dBFS  peak -3.1 dBFS  centroid 1234 Hz  >300 Hz 45.0%  >2 kHz 12.0%  pulse 26.7 Hz".
std::string Describe(const SoundFigures& figures);

// The root-mean-square difference of the octave band levels in dB (bands
// with energy in either): how unlike two spectra are.
double SpectrumDistanceDb(const SoundFigures& a, const SoundFigures& b);

}  // namespace redline::soundcheck
