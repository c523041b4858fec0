// The result screens' times: hundredths with ties to even, the shortest
// general form, a sign only on a positive difference.
#include "game/race/race_result_text.h"

#include <gtest/gtest.h>

#include <string>

namespace redline::race {
namespace {

struct TimeCase {
  double seconds;
  const char* time;        // SecondsText of the rounded value
  const char* difference;  // DifferenceText of it
};

class RaceResultTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(RaceResultTextTest, RoundsAndPrints) {
  const TimeCase& c = GetParam();
  const double rounded = RoundToHundredths(c.seconds);
  EXPECT_EQ(SecondsText(rounded), c.time) << c.seconds;
  EXPECT_EQ(DifferenceText(rounded), c.difference) << c.seconds;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceResultTextTest,
    ::testing::Values(
        // A whole number has no decimals; hundredths stay as they are.
        TimeCase{13.0, "13s", "+13s"}, TimeCase{12.35, "12.35s", "+12.35s"},
        // A float time widened to double rounds back to the value it stands for.
        TimeCase{double(12.35f), "12.35s", "+12.35s"}, TimeCase{double(13.1f), "13.1s", "+13.1s"},
        TimeCase{12.3456, "12.35s", "+12.35s"}, TimeCase{12.344, "12.34s", "+12.34s"},
        // Exact ties (binary-exact quarters of a hundredth) go to the even hundredth.
        TimeCase{0.125, "0.12s", "+0.12s"}, TimeCase{0.375, "0.38s", "+0.38s"},
        TimeCase{-0.125, "-0.12s", "-0.12s"},
        // No sign on 0, and a rounded -0 is just 0.
        TimeCase{0.0, "0s", "0s"}, TimeCase{-0.001, "0s", "0s"}, TimeCase{0.004, "0s", "0s"},
        // One upgrade short: the player 0.1 s slower; a gap of the enemy behind.
        TimeCase{double(13.1f) - 13.0, "0.1s", "+0.1s"}, TimeCase{-0.1, "-0.1s", "-0.1s"},
        TimeCase{-0.17, "-0.17s", "-0.17s"}));

}  // namespace
}  // namespace redline::race
