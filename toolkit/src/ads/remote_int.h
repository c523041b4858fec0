#pragma once
// The integer form accepted from remote configuration and hub values: a
// 32-bit decimal number with an optional leading sign, white space allowed
// around it, nothing else (no separators, no fraction, no hex).
#include <optional>
#include <string_view>

namespace redline::toolkit {

std::optional<int> ParseRemoteInt(std::string_view text);

}  // namespace redline::toolkit
