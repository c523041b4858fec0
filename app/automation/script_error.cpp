/*
 * Builds the texts that script errors carry. A located ScriptError puts the position into what()
 * but keeps cause() bare, which lets ParseLine rethrow a parser's error with a location added.
 */
#include "app/automation/script_error.h"

#include <fmt/format.h>

#include <utility>

namespace redline::app {

ScriptError::ScriptError(std::string cause) : std::runtime_error(cause), cause_(std::move(cause)) {}

// The base is initialized first, so the message is built before the moves empty its inputs.
ScriptError::ScriptError(std::string cause, ScriptLocation where)
    : std::runtime_error(DescribeAt(where, cause)), cause_(std::move(cause)), where_(std::move(where)) {}

ExpectFailure::ExpectFailure(std::string expected, std::string actual)
    : std::runtime_error(fmt::format("expected \"{}\", got \"{}\"", expected, actual)),
      expected_(std::move(expected)),
      actual_(std::move(actual)) {}

std::string QuotedLine(std::string_view text) {
  if (text.size() <= kMaxQuotedLineChars) return std::string(text);
  // The text is longer than the limit, so text[cut] is valid. If a three-byte character fills
  // bytes 79 to 81, cut drops from 80 to 79 and the character is left out whole.
  std::size_t cut = kMaxQuotedLineChars;
  // Never split a UTF-8 sequence: back up to the start of the cut character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

std::string DescribeAt(const ScriptLocation& where, const std::string& cause) {
  return fmt::format("{}:{}: {} in \"{}\"", where.source, where.line, cause, QuotedLine(where.text));
}

}  // namespace redline::app
