/*
 * Builds stamped lines and keeps them in write order, echoing each one first when a stream was
 * given.
 */
#include "game/autoplay/demo_log.h"

#include <fmt/format.h>

#include <cmath>

namespace redline::autoplay {

std::string ClockStamp(double seconds) {
  // Negative and NaN times become 0; 83.9 floors to 83 and prints "[01:23]".
  const long long whole = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
  return fmt::format("[{:02}:{:02}]", whole / 60, whole % 60);
}

void DemoLog::Write(double seconds, const std::string& text) {
  std::string line = ClockStamp(seconds) + " " + text;
  // Echo before the push: the move leaves `line` unspecified.
  if (echo_ != nullptr) *echo_ << line << '\n';
  lines_.push_back(std::move(line));
}

}  // namespace redline::autoplay
