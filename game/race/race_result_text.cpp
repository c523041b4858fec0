#include "game/race/race_result_text.h"

#include <fmt/format.h>

#include <cmath>

namespace redline::race {

double RoundToHundredths(double seconds) {
  // nearbyint follows the current rounding mode, which is to-nearest-even;
  // adding 0.0 turns a rounded -0 into 0, so it never prints as "-0".
  return std::nearbyint(seconds * 100.0) / 100.0 + 0.0;
}

std::string SecondsText(double rounded) {
  return fmt::format("{}s", rounded);
}

std::string DifferenceText(double rounded) {
  return rounded > 0.0 ? "+" + SecondsText(rounded) : SecondsText(rounded);
}

}  // namespace redline::race
