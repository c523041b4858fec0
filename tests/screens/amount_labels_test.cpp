// Amounts in the game's narrow labels: written in full while they fit the
// label, shortened to thousands, millions or billions beyond, on every label
// a long amount reaches.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/world/amount_text.h"
#include "tests/support/dyno_scene.h"

namespace redline::testing {
namespace {

TEST(AmountText, FullWithinTheBudgetThenCutToThreeDigitsAndAUnit) {
  struct Case {
    int value;
    int digits;
    const char* shown;
  };
  const Case cases[] = {
      {0, 4, "0"},           {9999, 4, "9999"},           {10000, 4, "10K"},      {12345, 4, "12K"},
      {123456, 6, "123456"}, {999999, 5, "999K"},         {1000000, 6, "1M"},     {1250000, 6, "1.2M"},
      {1999999, 6, "1.9M"},  {20000000, 6, "20M"},        {999999999, 8, "999M"}, {1000000000, 8, "1B"},
      {INT_MAX, 8, "2.1B"},  {INT_MAX, 10, "2147483647"}, {-1250000, 6, "-1.2M"}, {INT_MIN, 8, "-2.1B"},
      {1500, 2, "1.5K"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AmountText(c.value, c.digits), c.shown) << c.value << " in " << c.digits;
}

// The shipped garage with amounts far past what the labels hold: the upgrade
// card's price, the wallet, a part's price and the result screens' prizes.
TEST(AmountLabels, LongAmountsShortenOnTheShippedGarageAndResultScreens) {
  DynoSceneOptions options = ReturningPlayer(INT_MAX);
  options.settings.startCost[0] = 1234567;           // stamina, level 0, bike 0's factor of 1
  options.settings.tuningCof[0] = 1.0f;               // bike 0's part factor, whatever the shipped one
  options.settings.tuningStartCost[3] = 2000000000;  // the seat
  options.settings.moneyForWin = 12345678;
  DynoScene dyno(options);
  dyno.Frame();
  ASSERT_EQ(GlobalManager::GetWinMoney(), 12345678);
  EXPECT_EQ(dyno.text("StaminaCostText").text, "1.2M");
  EXPECT_EQ(dyno.text("MoneyText").text, "2.1B");
  EXPECT_EQ(dyno.text("TunePart3Price").text, "2B");
  EXPECT_EQ(dyno.text("TunePart1Price").text, "150") << "short amounts in full";

  dyno.Tap("RaceButton");  // the race writes the prizes as it begins
  dyno.Frame();
  EXPECT_EQ(dyno.text("WinMoneyText").text, "12M");
  EXPECT_EQ(dyno.text("LoseMoneyText").text, "6.1M");
}

}  // namespace
}  // namespace redline::testing
