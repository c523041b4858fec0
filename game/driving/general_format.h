#pragma once
// How the dyno screens print floats: the shortest form with at most seven
// significant digits and no trailing zeros (2.6 -> "2.6", 2.6f * 1.8f -> "4.68").
#include <fmt/format.h>

#include <string>

namespace redline {

inline std::string GeneralFormat(float value) {
  return fmt::format("{:.7g}", value);
}

}  // namespace redline
