#include "game/world/money_math.h"

#include <gtest/gtest.h>

#include <limits>

namespace redline {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

static_assert(SaturatingAdd(kMax, 1) == kMax, "usable in constant expressions");

TEST(SaturatingAddTest, ClampsAtTheLimitsInsteadOfWrapping) {
  struct Case {
    int a, b, expected;
  };
  const Case cases[] = {
      {1, 2, 3},
      {-5, 3, -2},
      {kMax - 10, 5, kMax - 5},
      {kMax - 10, 10, kMax},
      {kMax, 1, kMax},
      {2000000000, 2000000000, kMax},
      {kMin, -1, kMin},
      {-2000000000, -2000000000, kMin},
      {kMax, kMin, -1},
      {kMin + 3, -3, kMin},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace redline
