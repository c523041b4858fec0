#pragma once
// Money, price and level arithmetic that clamps at the 32-bit limits instead
// of wrapping, so a huge prize, a long idle session or an extreme level can
// never turn the wallet or a price negative.
#include <cmath>
#include <cstdint>
#include <limits>

namespace redline {

constexpr int SaturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

constexpr int SaturatingMultiply(int a, int b) {
  const int64_t product = int64_t{a} * int64_t{b};  // |a*b| <= 2^62: exact in 64 bits
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

// floor(value) as an int, clamped to the int range (infinities included).
// NaN gives the largest int: an amount that could not be worked out is out of
// reach, so as a price it is never affordable (and never free).
inline int SaturatingFloorToInt(float value) {
  if (std::isnan(value)) return std::numeric_limits<int>::max();
  // 2^31 is exact in float; every float below it floors into the int range.
  constexpr float kTwoTo31 = 2147483648.0f;
  if (value >= kTwoTo31) return std::numeric_limits<int>::max();
  if (value < -kTwoTo31) return std::numeric_limits<int>::min();
  return static_cast<int>(std::floor(value));
}

}  // namespace redline
