#pragma once
// Money arithmetic that clamps at the 32-bit limits instead of wrapping, so a
// huge prize or a long idle session can never turn the wallet negative.
#include <cstdint>
#include <limits>

namespace redline {

constexpr int SaturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace redline
