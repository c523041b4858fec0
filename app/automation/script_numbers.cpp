/*
 * Turns one script word into a frame count, read directly or converted from seconds at 60 frames a
 * second. Both parsers require std::from_chars to consume the whole word, so an empty word, a
 * leading '+' or trailing characters end in a ScriptError.
 */
#include "app/automation/script_numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "app/automation/script_error.h"

namespace redline::app {

std::int64_t ParseFrameCount(std::string_view word) {
  const std::string shown = QuotedLine(word);  // for messages
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool whole = error == std::errc() && end == word.data() + word.size();
  if (!whole && error != std::errc::result_out_of_range)
    throw ScriptError(fmt::format("malformed number '{}': expected a whole number of frames", shown));
  // On overflow from_chars leaves `value` at 0, so the sign has to come from the text.
  if (value < 0 || (error == std::errc::result_out_of_range && word.starts_with('-')))
    throw ScriptError(fmt::format("malformed number '{}': frames cannot be negative", shown));
  if (error == std::errc::result_out_of_range || value > kMaxScriptFrames)
    throw ScriptError(fmt::format("number '{}' is too large: at most {} frames", shown, kMaxScriptFrames));
  return value;
}

std::int64_t ParseSecondsAsFrames(std::string_view word) {
  const std::string shown = QuotedLine(word);  // for messages
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
  // from_chars also accepts "inf" and "nan", hence the separate finiteness test.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(seconds))
    throw ScriptError(fmt::format("malformed number '{}': expected seconds such as 1.5", shown));
  if (seconds < 0.0)
    throw ScriptError(fmt::format("malformed number '{}': seconds cannot be negative", shown));
  const double frames = std::round(seconds * 60.0);
  // Compared while still a double, because casting one beyond the int64 range is undefined.
  if (frames > double(kMaxScriptFrames))
    throw ScriptError(fmt::format("number '{}' is too large: at most {} frames", shown, kMaxScriptFrames));
  return std::int64_t(frames);
}

}  // namespace redline::app
