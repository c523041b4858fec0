#pragma once
// Numbers in script arguments. Both throw ScriptError naming the word and
// what was wanted.
#include <cstdint>
#include <string_view>

namespace redline::app {

// The most frames one command may run (about 193 days of game time), so a
// typo such as `frames 99999999999` is an error rather than a hang.
inline constexpr std::int64_t kMaxScriptFrames = 1'000'000'000;

// A whole number of frames, 0 to kMaxScriptFrames, in plain decimal digits.
std::int64_t ParseFrameCount(std::string_view word);

// Seconds of game time (decimal, >= 0) as a number of 1/60 s frames: S * 60
// rounded to the nearest whole frame, halves away from zero (0.025 s -> 2).
std::int64_t ParseSecondsAsFrames(std::string_view word);

}  // namespace redline::app
