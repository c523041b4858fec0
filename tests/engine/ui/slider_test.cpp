/*
 * Checks that a slider and a dropdown hold only values their rules allow, and that listeners hear
 * of a change just when the stored value differs afterwards. Values are constrained on writing and
 * again when the range or the whole-number rule changes. The event tests collect each notification
 * in a list, so a missing, repeated or misordered one shows up.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/dropdown.h"

namespace redline {
namespace {

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float written, expected;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

class SliderClampTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderClampTest, StoresTheConstrainedValue) {
  const SliderCase& c = GetParam();
  Slider slider;
  slider.SetMinValue(c.min);
  slider.SetMaxValue(c.max);
  slider.SetWholeNumbers(c.whole);
  // The value is written after the rules are set, so this write is constrained by the case's full
  // range.
  slider.SetValue(c.written);
  EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// NaN compares false with everything and would slip through a plain clamp, so it needs its own
// answer, the minimum. The 2.5 case tells rounding away from zero (3) from rounding to even (2).
INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest,
                         ::testing::Values(SliderCase{"InRange", 0, 1, false, 0.25f, 0.25f},
                                           SliderCase{"AboveMax", 0, 1, false, 1.7f, 1.0f},
                                           SliderCase{"BelowMin", 0, 1, false, -0.5f, 0.0f},
                                           SliderCase{"NaNReadsAsMin", 2, 5, false, NAN, 2.0f},
                                           SliderCase{"WholeRoundsToNearest", 0, 10, true, 3.6f, 4.0f},
                                           SliderCase{"WholeRoundsHalfAwayFromZero", 0, 10, true, 2.5f, 3.0f},
                                           SliderCase{"WholeClampsFirst", 0, 10, true, 12.4f, 10.0f},
                                           SliderCase{"NegativeRange", -10, -2, false, 0.0f, -2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderEventsTest : public ::testing::Test {
 protected:
  SliderEventsTest() {
    // The range is widened before the handler is attached, so the setup can't leave an entry in
    // the list.
    slider.SetMaxValue(10.0f);
    slider.onValueChanged += [this](float v) { seen.push_back(v); };
  }
  Slider slider;
  std::vector<float> seen;
};

TEST_F(SliderEventsTest, FiresOnlyWhenTheStoredValueChanges) {
  slider.SetValue(4.0f);
  slider.SetValue(4.0f);
  slider.SetValue(15.0f);
  slider.SetValue(20.0f);  // clamps to the same 10: no change
  EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f}));
}

TEST_F(SliderEventsTest, WithoutNotifyStoresSilently) {
  slider.SetValueWithoutNotify(7.0f);
  EXPECT_FLOAT_EQ(slider.value(), 7.0f);
  EXPECT_TRUE(seen.empty());
}

TEST_F(SliderEventsTest, ChangingTheRulesReconstrainsTheValue) {
  slider.SetValue(7.4f);
  slider.SetWholeNumbers(true);
  slider.SetMaxValue(5.0f);
  slider.SetMinValue(5.0f);  // no change: already 5
  EXPECT_FLOAT_EQ(slider.value(), 5.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f) << "empty range";
  // Whole numbers turn 7.4 into 7, and the new maximum lowers that to 5. Raising the minimum to 5
  // leaves the value alone and adds no entry. The range is then 5..5, where the normalized value
  // is 0 instead of a division by zero.
  EXPECT_EQ(seen, (std::vector<float>{7.4f, 7.0f, 5.0f}));
}

TEST_F(SliderEventsTest, NormalizedValueMapsOntoTheRange) {
  slider.SetMinValue(2.0f);
  slider.SetNormalizedValue(0.5f);
  // Halfway through 2..10 is 2 + 0.5 * 8 = 6.
  EXPECT_FLOAT_EQ(slider.value(), 6.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
}

TEST(DropdownTest, ValueStaysAnIndexIntoTheOptions) {
  Dropdown dropdown;
  std::vector<int> seen;
  dropdown.onValueChanged += [&](int v) { seen.push_back(v); };
  dropdown.SetValue(3);  // no options yet: stays 0
  dropdown.AddOptions({"A", "B", "C"});
  dropdown.SetValue(7);
  dropdown.SetValue(-1);
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.value(), 0);
  // 7 is clamped to the last index, 2, and -1 to 0. The write without options and the clearing
  // both leave the value at 0, so neither is reported.
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace redline
