#pragma once
// The "every N-th" test of the periodic prompts: count is a multiple of
// period when the remainder truncated towards zero is 0. A period of 0 makes
// no count a multiple; a negative period acts like its absolute value.

namespace redline::toolkit {

bool IsMultipleOfPeriod(int count, int period);

}  // namespace redline::toolkit
