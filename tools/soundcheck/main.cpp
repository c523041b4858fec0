// redline-soundcheck FILE [FROM TO]...: figures of a raw capture of the
// game's sound (32-bit float stereo at 48 kHz, as SDL's disk audio driver
// writes it), one line per stretch. FROM and TO are seconds; negative ones
// count back from the end of the file. Without stretches: the whole file.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "tools/soundcheck/sound_figures.h"

namespace {

constexpr double kRate = 48000.0;

double Seconds(const char* word, double length) {
  const double value = std::stod(word);
  return value < 0.0 ? length + value : value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s FILE [FROM TO]...\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::vector<float> stereo;
  float frame[2];
  while (file.read(reinterpret_cast<char*>(frame), sizeof frame)) stereo.insert(stereo.end(), frame, frame + 2);
  std::vector<float> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  const double length = double(mono.size()) / kRate;

  std::vector<std::pair<double, double>> stretches;
  for (int i = 2; i + 1 < argc; i += 2) stretches.emplace_back(Seconds(argv[i], length), Seconds(argv[i + 1], length));
  if (stretches.empty()) stretches.emplace_back(0.0, length);
  for (const auto& [from, to] : stretches) {
    const auto first = std::size_t(std::clamp(from, 0.0, length) * kRate);
    const auto last = std::size_t(std::clamp(to, 0.0, length) * kRate);
    if (last <= first) {
      std::fprintf(stderr, "%s: the stretch %.2f..%.2f s is empty in a %.2f s capture\n", argv[0], from, to, length);
      return 1;
    }
    // The peak of both channels, the rest of the mono sum.
    float peak = 0.0f;
    for (std::size_t i = 2 * first; i < 2 * last; ++i) peak = std::max(peak, std::fabs(stereo[i]));
    redline::soundcheck::SoundFigures figures =
        redline::soundcheck::Measure(std::span(mono).subspan(first, last - first), kRate);
    figures.peakDb = peak > 0.0f ? 20.0 * std::log10(double(peak)) : -200.0;
    fmt::print("{:.2f}..{:.2f} s: {}\n", from, to, redline::soundcheck::Describe(figures));
  }
  return 0;
}
