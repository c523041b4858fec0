#pragma once
// Typed reads of saved progress, with the repair rule for values the game
// cannot use: a wrong kind (a text, a blob or a real number where an integer
// belongs, a number where a bike record belongs) or an integer outside the
// key's range. The nearest valid value is stored, the original is kept under
// "{KEY}_backup" (an integer as an integer, anything else as text), and one
// error line in the engine log names the key. A missing key is not a fault:
// it reads as its default and nothing is written.
#include <string>
#include <string_view>

#include "engine/store/preference_store.h"

namespace redline::saved_progress {

struct IntRange {
  int low;
  int high;
};

// The integer under `key`, repaired into `range` when needed: an integer or
// real number is clamped (a real rounded to the nearest integer), a number
// saved as text ("5000") becomes that number; anything else, NaN included,
// becomes `defaultValue` (clamped into the range).
int ReadInt(std::string_view key, int defaultValue, IntRange range);

// Keeps `found`, the unusable value under `key`, as "{key}_backup", then
// stores `repaired` under `key` and logs `problem` with both keys. Both
// commit together: a process killed first finds the original and repeats
// the repair.
void RepairWithText(std::string_view key, const StoredValue& found, std::string_view repaired,
                    std::string_view problem);

// A stored value as an error line shows it: "the integer 7", "the text \"x\"", ...
std::string Describe(const StoredValue& value);

std::string BackupKey(std::string_view key);

}  // namespace redline::saved_progress
