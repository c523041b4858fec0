#include "prompts/offer_period.h"

#include <cstdint>

namespace redline::toolkit {

bool IsMultipleOfPeriod(int count, int period) {
  if (period == 0) return false;
  // 64-bit so that INT_MIN % -1 stays defined.
  return std::int64_t{count} % std::int64_t{period} == 0;
}

}  // namespace redline::toolkit
