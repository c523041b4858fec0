/*
 * Turns raw 32-bit draws from the engine into integers or floats within a range.
 */
#include "engine/core/random.h"

namespace redline {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
  // For a span of 10 the limit is 4294967290, so the six highest draws are thrown away and each
  // remainder keeps the same share.
  std::uint64_t draw;
  do draw = Next();
  while (draw >= limit);
  return int(std::int64_t(min) + std::int64_t(draw % span));
}

float Random::Range(float min, float maxInclusive) {
  const float unit = float(double(Next()) / 4294967295.0);  // 0..1 inclusive
  return min + (maxInclusive - min) * unit;
}

Random& Random::Global() {
  static Random global;
  return global;
}

}  // namespace redline
