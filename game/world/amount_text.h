#pragma once
// How a narrow label writes an amount (money, a price, a level). Each label
// has a digit budget, what its box holds beside its neighbours at its font
// size; an amount within it is written in full, a longer one in thousands,
// millions or billions with at most three digits: 123K, 1.2M, 12M, 2.1B. The
// short form is cut, never rounded up, so a label never promises more than
// the amount is (999 999 reads 999K, not 1000K or 1M); it is at most four
// characters and a sign.
#include <array>
#include <cstdint>
#include <string>

namespace redline {

// Digit budgets of the game's narrow labels: what fits the label's box at its
// font size, a digit of the game's bold font being about 0.7 of the size
// wide (the advert collect's wide label holds every int in full).
inline constexpr int kLevelLabelDigits = 4;      // "LEVEL 9999" beside the level bar
inline constexpr int kUpgradePriceDigits = 6;    // an upgrade card's price beside its coin
inline constexpr int kTuningPriceDigits = 8;     // a part button's price
inline constexpr int kWalletDigits = 8;          // the wallet beside its coin
inline constexpr int kResultAmountDigits = 6;    // a result screen's prize beside its coin

inline std::string AmountText(int value, int fullDigits) {
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? std::uint64_t(-std::int64_t{value}) : std::uint64_t(value);
  std::string digits = std::to_string(magnitude);
  if (int(digits.size()) > fullDigits && magnitude >= 1000) {
    struct Unit {
      std::uint64_t size;
      char letter;
    };
    constexpr std::array<Unit, 3> kUnits{{{1000000000, 'B'}, {1000000, 'M'}, {1000, 'K'}}};
    for (const Unit& unit : kUnits) {
      if (magnitude < unit.size) continue;
      const std::uint64_t whole = magnitude / unit.size;
      const std::uint64_t tenth = magnitude % unit.size / (unit.size / 10);
      digits = std::to_string(whole);
      if (whole < 10 && tenth != 0) digits += "." + std::to_string(tenth);
      digits += unit.letter;
      break;
    }
  }
  return negative ? "-" + digits : digits;
}

}  // namespace redline
