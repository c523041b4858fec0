/*
 * Pins down which remote texts count as an int: an optional single sign and decimal digits, with
 * white space allowed only around them.
 */
#include "ads/remote_int.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace redline::toolkit {
namespace {

struct ParseCase {
  std::string text;
  std::optional<int> expected;
};

TEST(ParseRemoteIntTest, AcceptsSignedDecimalWithSurroundingSpaceOnly) {
  // Both ends of the int range are accepted and the next number beyond each gives no value. The
  // lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  const ParseCase cases[] = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-7", -7},
      {"  15\t\n", 15},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"007", 7},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"- 1", std::nullopt},
      {"1 2", std::nullopt},
      {"1,000", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"true", std::nullopt},
      {"12a", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
  };
  for (const ParseCase& c : cases)
    EXPECT_EQ(ParseRemoteInt(c.text), c.expected) << "text \"" << c.text << '"';
}

}  // namespace
}  // namespace redline::toolkit
