// The designer's worked examples of every formula, with the built-in settings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "game/world/global_manager.h"
#include "tests/world/progress/progress_store_fixture.h"

namespace redline {
namespace {

using GM = GlobalManager;
using progress_test::ProgressStoreTest;
using UT = GlobalManager::UpgradeType;

// One row of the table: the saved bike, level and progression to set up, the formula to call, and
// its result. The formula is a callable because it may run only after the test has written those
// three values.
struct FormulaCase {
  const char* name;
  int bike;
  int level;
  int progression;
  std::function<double()> compute;
  double expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of a dump of the struct's bytes.
void PrintTo(const FormulaCase& c, std::ostream* os) {
  *os << c.name;
}

class EconomyFormulaTest : public ProgressStoreTest, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(EconomyFormulaTest, MatchesWorkedExample) {
  const FormulaCase& c = GetParam();
  Store().SetInt("BIKE", c.bike);
  Store().SetInt("LEVEL", c.level);
  Store().SetInt("PROGRESSION", c.progression);
  // Compared as float: every result is a float or a small integer.
  EXPECT_FLOAT_EQ(static_cast<float>(c.compute()), static_cast<float>(c.expected));
}

// The saved state stays at zero because the bike is passed as an argument. The capture is by
// value, since the row outlives this call. The timed rows agree with 7 - 5x rounded to one
// decimal: x = 0.45 gives 4.75 and so 4.8, and x = 1 gives 2.0. At x = 0.3 and below the result is
// 0.
FormulaCase Accel(const char* name, int stamina, int power, int bike, double expected) {
  return {name, 0, 0, 0, [=] { return GM::GetAccelerationTime(stamina, power, bike); }, expected};
}
FormulaCase Speed(const char* name, float speed, int expected) {
  return {name, 0, 0, 0, [=] { return GM::GetSpeed(speed); }, double(expected)};
}
// The bike's own level is unlocked ("LEVEL" = bike): a locked bike would be repaired.
FormulaCase Upgrade(const char* name, int bike, UT type, int level, int expected) {
  // The price grows by a fixed factor per level and is floored at the end. Stamina on bike 0
  // starts at 100 with factor 1.1, so level 3 is 133.1 and costs 133. Income on bike 2 at level 1
  // is 1.3 * 200 * 3 = 780.
  return {name, bike, bike, 0, [=] { return GM::GetUpgradeCost(type, level); }, double(expected)};
}
FormulaCase Tuning(const char* name, int bike, int part, int expected) {
  return {name, bike, bike, 0, [=] { return GM::GetTuningCost(part); }, double(expected)};
}

// Demand worked through for bike 0, level 2, progression 1: the bike is two behind the newest, so
// the factor is 3, and 3 * (40 + 3) = 129. Race time then moves by 0.1 per upgrade away from the
// demand: 134 is five above and turns 8.0 into 7.5, while 126 is three short and gives 8.3. The
// last argument turns each row's name into a test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EconomyFormulaTest,
    ::testing::Values(
        // x = 0.45: 4.75 rounds up to the even digit.
        Accel("AccelS10P10B2", 10, 10, 2, 4.8), Accel("AccelS0P0B4", 0, 0, 4, 5.0),
        // x = 0.75: 3.25 rounds down to the even digit.
        Accel("AccelS10P10B5", 10, 10, 5, 3.2), Accel("AccelSmallX", 5, 5, 0, 0.0),
        Accel("AccelXAtPointThree", 0, 0, 3, 0.0), Accel("AccelNegativeX", -10, 10, 0, 0.0),
        Accel("AccelCappedAtOne", 100, 100, 5, 2.0), Accel("AccelBikeTen", 0, 0, 10, 2.0),
        Speed("SpeedHalf", 0.5f, 75), Speed("SpeedOne", 1.0f, 150), Speed("SpeedCapped", 1.9f, 280),
        Speed("SpeedNegative", -0.3f, 0), Speed("SpeedFloors", 0.999f, 149),
        Upgrade("StaminaBike0L0", 0, UT::Stamina, 0, 100), Upgrade("StaminaBike0L1", 0, UT::Stamina, 1, 110),
        Upgrade("StaminaBike0L2", 0, UT::Stamina, 2, 121), Upgrade("StaminaBike0L3", 0, UT::Stamina, 3, 133),
        Upgrade("StaminaBike0L4", 0, UT::Stamina, 4, 146), Upgrade("StaminaBike0L5", 0, UT::Stamina, 5, 161),
        Upgrade("StaminaBike0L6", 0, UT::Stamina, 6, 177), Upgrade("StaminaBike0L7", 0, UT::Stamina, 7, 194),
        Upgrade("PowerBike1L0", 1, UT::Power, 0, 300), Upgrade("PowerBike1L1", 1, UT::Power, 1, 360),
        Upgrade("PowerBike1L2", 1, UT::Power, 2, 432), Upgrade("PowerBike1L3", 1, UT::Power, 3, 518),
        Upgrade("IncomeBike2L1", 2, UT::Income, 1, 780),
        Upgrade("SilentPowerCostsNothing", 3, UT::SilentPower, 4, 0), Tuning("TuningBike1Part0", 1, 0, 110),
        Tuning("TuningBike1Part1", 1, 1, 165), Tuning("TuningBike1Part9", 1, 9, 605),
        Tuning("TuningBike0Part4", 0, 4, 300),
        FormulaCase{"MoneyForTunIsNotRounded", 0, 0, 0, [] { return GM::MoneyForTun(1, 1); }, 1.1f * 150.0f},
        FormulaCase{"MoneyForTunUsesGivenBike", 4, 4, 0, [] { return GM::MoneyForTun(9, 1); }, 1.1f * 550.0f},
        FormulaCase{"NeededUpgrades129", 0, 2, 1, [] { return GM::GetNeededUpgrades(); }, 129},
        // An older bike than the highest unlocked multiplies the demand.
        FormulaCase{"NeededUpgradesOlderBike", 0, 1, 2, [] { return GM::GetNeededUpgrades(); }, 2 * (20 + 6)},
        FormulaCase{"NeededUpgradesNewestBike", 2, 2, 0, [] { return GM::GetNeededUpgrades(); }, 40},
        FormulaCase{"IncomeWithoutTuning", 2, 2, 0, [] { return GM::GetMoneyEarningInt(4, 0); }, (4 + 1) * 3},
        FormulaCase{"IncomeWithTuning", 2, 2, 0, [] { return GM::GetMoneyEarningInt(4, 1); },
                    (4 + 30 + 1) * 3},
        FormulaCase{"IncomeTuningTwo", 0, 0, 0, [] { return GM::GetMoneyEarningInt(0, 2); }, 11},
        FormulaCase{"MoneyEarningText", 3, 3, 0, [] { return GM::GetMoneyEarningText(); }, 40},
        FormulaCase{"BaseRaceTime", 0, 1, 0, [] { return GM::GetRaceTime(); }, 10},
        FormulaCase{"RaceTimeExactlyDemanded", 0, 2, 1, [] { return GM::GetRaceTime(8.0f, 129); }, 8.0},
        FormulaCase{"RaceTimeFiveAbove", 0, 2, 1, [] { return GM::GetRaceTime(8.0f, 134); }, 7.5},
        FormulaCase{"RaceTimeThreeMissing", 0, 2, 1, [] { return GM::GetRaceTime(8.0f, 126); }, 8.3}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return std::string(info.param.name); });

class RaceTimeTest : public ProgressStoreTest {};

TEST_F(RaceTimeTest, WithExactlyTheDemandedUpgradesIsTheBaseTimeExactly) {
  for (int progression = 0; progression < 5; ++progression) {
    Store().SetInt("PROGRESSION", progression);
    Store().SetInt("LEVEL", 2);
    const float base = GM::GetRaceTime();
    // Compared with EXPECT_EQ on purpose: with no upgrades above or below the demand, the base
    // time must come back bit for bit, with no rounding on the way.
    EXPECT_EQ(GM::GetRaceTime(base, GM::GetNeededUpgrades()), base) << "progression " << progression;
  }
}

TEST(AccelerationTimeTest, IsZeroOrAOneDecimalTimeBetweenTwoAndFivePointTwo) {
  for (int bike = 0; bike < 6; ++bike) {
    for (int stamina = 0; stamina <= 40; ++stamina) {
      for (int power = 0; power <= 40; ++power) {
        const float t = GM::GetAccelerationTime(stamina, power, bike);
        // Zero is the result for combinations too weak to get a time, so it is exempt from the
        // range check.
        if (t == 0.0f) continue;
        EXPECT_GE(t, 2.0f) << stamina << " " << power << " " << bike;
        EXPECT_LE(t, 5.2f) << stamina << " " << power << " " << bike;
        const double tenths = double(t) * 10.0;
        // A float cannot hold most one-decimal values exactly. 4.8f times ten is about 48.000002,
        // hence the small tolerance.
        EXPECT_NEAR(tenths, std::round(tenths), 1e-4) << "not one decimal: " << t;
      }
    }
  }
}

TEST(SpeedTest, StaysWithinZeroAnd280) {
  // The range goes far past both ends, so the lower and the upper clamp are both reached.
  for (float speed = -5.0f; speed <= 5.0f; speed += 0.01f) {
    const int mph = GM::GetSpeed(speed);
    EXPECT_GE(mph, 0);
    EXPECT_LE(mph, 280);
  }
}

// Prices and incomes at the extreme levels a save can hold, on every bike.
class ExtremeLevelTest : public ProgressStoreTest {
 protected:
  void SetUp() override {
    ProgressStoreTest::SetUp();
    Store().SetInt("LEVEL", 5);  // every bike unlocked
  }
  // Must stay in ascending order, because the price test compares each level's cost with that of
  // the level before.
  static constexpr int kLevels[] = {0, 1, 55, INT_MAX};
};

TEST_F(ExtremeLevelTest, UpgradePricesAreNeverNegativeAndNeverFallAsTheLevelRises) {
  for (int bike = 0; bike < GameSettings::kBikeCount; ++bike) {
    Store().SetInt("BIKE", bike);
    for (int type = 0; type < GameSettings::kUpgradeTypeCount; ++type) {
      // Starting from 0 makes the first comparison the check for a negative price. Types that cost
      // nothing pass too, since equal prices are allowed.
      int previous = 0;
      for (const int level : kLevels) {
        const int cost = GM::GetUpgradeCost(static_cast<UT>(type), level);
        EXPECT_GE(cost, previous) << "bike " << bike << " type " << type << " level " << level;
        previous = cost;
      }
    }
  }
  // 1.3^55 * 200 * 6 is above the int range: it wrapped to -2147483648, which read as affordable.
  Store().SetInt("BIKE", 5);
  EXPECT_EQ(GM::GetUpgradeCost(UT::Income, 55), INT_MAX);
  EXPECT_EQ(GM::GetUpgradeCost(UT::Stamina, INT_MAX), INT_MAX);
  EXPECT_EQ(GM::GetUpgradeCost(UT::SilentIncome, INT_MAX), 0);
  Store().SetInt("BIKE", 4);
  // The same level on bike 4 has a factor of 5 instead of 6. That is about 1.85 billion, which
  // still fits an int, so the exact floored price is expected and not the limit.
  EXPECT_EQ(GM::GetUpgradeCost(UT::Income, 55),
            static_cast<int>(std::floor(std::pow(1.3f, 55.0f) * 200.0f * 5.0f)));
}

TEST_F(ExtremeLevelTest, IncomeSaturatesAtTheTopLevel) {
  for (int bike = 0; bike < GameSettings::kBikeCount; ++bike) {
    Store().SetInt("BIKE", bike);
    EXPECT_EQ(GM::GetMoneyEarningInt(0, 0), bike + 1);
    // For bike 2, whose tuning income is 30, this is (55 + 30 + 1) * 3 = 258.
    EXPECT_EQ(GM::GetMoneyEarningInt(55, 1),
              (55 + GM::gameSettings.tuningIncomeMoney[bike] + 1) * (bike + 1));
    // Even on bike 0, where the multiplier is 1, adding 1 to INT_MAX would overflow, so the sum
    // has to saturate and not just the product.
    EXPECT_EQ(GM::GetMoneyEarningInt(INT_MAX, 0), INT_MAX) << "bike " << bike;
    EXPECT_EQ(GM::GetMoneyEarningInt(INT_MAX, 1), INT_MAX) << "bike " << bike;
  }
}

TEST_F(ExtremeLevelTest, HugeDesignerNumbersSaturateInsteadOfWrapping) {
  GameSettings settings;
  settings.tuningStartCost[9] = INT_MAX;
  settings.upgradesNeedToWin[5] = INT_MAX;
  GM::SetGameSettings(settings);
  Store().SetInt("BIKE", 5);
  EXPECT_EQ(GM::GetTuningCost(9), INT_MAX);  // 1.5 * INT_MAX
  // Bike 0 with bike 5 unlocked is five behind, which gives the factor of 6. The demand is looked
  // up by the unlocked level, so entry 5 is the one that counts.
  Store().SetInt("BIKE", 0);
  EXPECT_EQ(GM::GetNeededUpgrades(), INT_MAX);  // 6 * (INT_MAX + 0)
}

}  // namespace
}  // namespace redline
