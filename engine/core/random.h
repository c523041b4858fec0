#pragma once
// The one seeded random generator. Integer ranges exclude the maximum, float
// ranges include it ("from 800 to 869" is Range(800.0f, 869.0f)).
#include <cstdint>
#include <random>

namespace redline {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  int Range(int min, int maxExclusive);
  float Range(float min, float maxInclusive);
  float value() { return Range(0.0f, 1.0f); }

  static Random& Global();

 private:
  std::uint32_t Next() { return std::uint32_t(engine_()); }
  std::mt19937 engine_;  // fully specified by the standard: same sequence everywhere
};

}  // namespace redline
