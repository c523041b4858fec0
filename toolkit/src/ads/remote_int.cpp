/*
 * Turns text into an int, or nullopt, by trimming white space, settling the sign and then
 * requiring from_chars to consume everything that remains.
 */
#include "ads/remote_int.h"

#include <charconv>

namespace redline::toolkit {
namespace {

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> ParseRemoteInt(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus; either sign must be followed by a digit.
  std::size_t firstDigit = 0;
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  else if (!text.empty() && text.front() == '-')
    firstDigit = 1;
  // In "+-5" the plus is gone and firstDigit is still 0, so the minus fails the digit test;
  // from_chars alone would accept it.
  if (text.size() <= firstDigit || !IsDigit(text[firstDigit])) return std::nullopt;

  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "2147483648" fails on error, "12a" on stop.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace redline::toolkit
