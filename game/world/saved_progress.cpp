/*
 * Turns whatever the store holds under a key into a value the game can use. ReadInt inspects the
 * entry, returns a usable or missing one without writing, and otherwise picks a replacement
 * according to the stored kind. Both ReadInt and RepairWithText repair inside a StoreBatch,
 * copying the original to its backup key before overwriting it.
 */
#include "game/world/saved_progress.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/log.h"

namespace redline::saved_progress {
namespace {

using Kind = StoredValue::Kind;

// Longest saved text quoted in full in an error line.
constexpr std::size_t kMaxQuotedBytes = 40;

PreferenceStore& Store() {
  return PreferenceStore::Instance();
}

// Compares in 64 bits, so 3000000000 becomes range.high rather than wrapping when narrowed.
// range.low must not exceed range.high, as std::clamp requires.
int Clamp(int64_t value, IntRange range) {
  return static_cast<int>(std::clamp<int64_t>(value, range.low, range.high));
}

// A decimal integer and nothing else ("5000", "-3"); anything more is not a number.
std::optional<int64_t> ParseDecimal(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "12abc" fails on stop != end. A
  // leading space or plus sign and a number too big for 64 bits set error.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

void BackUp(std::string_view key, const StoredValue& found) {
  const std::string backupKey = BackupKey(key);
  // SetInt is given an int, so a larger integer such as 3000000000 is backed up as its digits in
  // text.
  if (found.kind == Kind::Integer && found.integer >= std::numeric_limits<int>::min() &&
      found.integer <= std::numeric_limits<int>::max()) {
    Store().SetInt(backupKey, static_cast<int>(found.integer));
  } else if (found.kind == Kind::Integer) {
    Store().SetString(backupKey, fmt::format("{}", found.integer));
  } else if (found.kind == Kind::Real) {
    Store().SetString(backupKey, fmt::format("{}", found.real));
  } else {
    Store().SetString(backupKey, found.bytes);
  }
}

}  // namespace

std::string BackupKey(std::string_view key) {
  return fmt::format("{}_backup", key);
}

std::string Describe(const StoredValue& value) {
  switch (value.kind) {
    case Kind::Missing:
      return "missing";
    case Kind::Integer:
      return fmt::format("the integer {}", value.integer);
    case Kind::Real:
      return fmt::format("the real number {}", value.real);
    case Kind::Text: {
      // A 100-byte text shows its first 40 bytes followed by "(first 40 of 100 bytes)".
      const bool cut = value.bytes.size() > kMaxQuotedBytes;
      // Quoted through fmt's debug form, so control bytes cannot break the log line.
      return fmt::format(
          "the text {:?}{}", std::string_view(value.bytes).substr(0, kMaxQuotedBytes),
          cut ? fmt::format(" (first {} of {} bytes)", kMaxQuotedBytes, value.bytes.size()) : std::string());
    }
    case Kind::Blob:
      return fmt::format("a blob of {} bytes", value.bytes.size());
  }
  return "unknown";
}

void RepairWithText(std::string_view key, const StoredValue& found, std::string_view repaired,
                    std::string_view problem) {
  const StoreBatch repair(Store());
  BackUp(key, found);
  Store().SetString(key, repaired);
  log::Error("Saved progress: {} {}; stored the nearest valid value, original kept under {}", key, problem,
             BackupKey(key));
}

int ReadInt(std::string_view key, int defaultValue, IntRange range) {
  const StoredValue found = Store().Inspect(key);
  // The default is clamped too: a default of 0 with a range of 1 to 10 reads as 1.
  const int fallback = Clamp(defaultValue, range);
  // Stays at the fallback for NaN, a blob and text that does not parse.
  int repaired = fallback;
  std::string problem;
  switch (found.kind) {
    case Kind::Missing:
      return fallback;
    case Kind::Integer:
      if (found.integer >= range.low && found.integer <= range.high) return static_cast<int>(found.integer);
      repaired = Clamp(found.integer, range);
      problem = fmt::format("was {}, outside {} to {}", found.integer, range.low, range.high);
      break;
    case Kind::Real:
      // std::clamp would pass NaN through, and converting that to int is undefined. Infinities are
      // fine: they clamp to a bound.
      if (!std::isnan(found.real)) {
        // Clamped as a double first: a huge real number must not overflow the conversion.
        const double nearest = std::clamp(std::round(found.real), static_cast<double>(range.low),
                                          static_cast<double>(range.high));
        repaired = static_cast<int>(nearest);
      }
      problem = fmt::format("was {}, not an integer", Describe(found));
      break;
    case Kind::Text:
      // Text is repaired even when its number is in range, so "5000" is rewritten as the integer
      // 5000.
      if (const auto number = ParseDecimal(found.bytes)) repaired = Clamp(*number, range);
      problem = fmt::format("was {}, not an integer", Describe(found));
      break;
    case Kind::Blob:
      problem = fmt::format("was {}, not an integer", Describe(found));
      break;
  }
  // Only unusable values get here. The next read finds an integer in range and returns it without
  // another backup or error line.
  const StoreBatch repair(Store());
  BackUp(key, found);
  Store().SetInt(key, repaired);
  log::Error("Saved progress: {} {}; stored {}, original kept under {}", key, problem, repaired,
             BackupKey(key));
  return repaired;
}

}  // namespace redline::saved_progress
