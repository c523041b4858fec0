/*
 * Checks integer helpers that stop at the int limits where plain arithmetic would overflow. Tables
 * of operands and expected results cover ordinary values, the last value that fits and the first
 * that does not, and a failing row prints its operands.
 */
#include "game/world/money_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace redline {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Evaluated by the compiler, so losing constexpr on SaturatingAdd breaks the build and not just a
// test.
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

TEST(SaturatingMultiplyTest, ClampsAtTheLimitsInsteadOfWrapping) {
  struct Case {
    int a, b, expected;
  };
  // 46341 * 46340 = 2147441940 still fits, while 46341 squared is 2147488281 and does not. kMin *
  // -1 is 2^31, one above kMax.
  const Case cases[] = {
      {6, 7, 42},           {-6, 7, -42},         {kMax, 1, kMax},
      {kMax, 2, kMax},      {kMax, -2, kMin},     {kMin, -1, kMax},
      {kMin, 2, kMin},      {65536, 65536, kMax}, {46341, 46340, 2147441940},
      {46341, 46341, kMax}, {0, kMin, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingMultiply(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

TEST(SaturatingFloorToIntTest, FloorsAndClampsAndGivesNanTheLargestValue) {
  struct Case {
    float value;
    int expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The row with -0.5 tells flooring from truncation, which would give 0. A float cannot hold kMax
  // itself, so the upper limit is probed at 2^31 and at the float just below it.
  const Case cases[] = {
      {0.5f, 0},
      {-0.5f, -1},
      {1999.99f, 1999},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, kMax},
      {3.0e9f, kMax},
      {inf, kMax},
      {-2147483648.0f, kMin},
      {-3.0e9f, kMin},
      {-inf, kMin},
      {std::nanf(""), kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturatingFloorToInt(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace redline
