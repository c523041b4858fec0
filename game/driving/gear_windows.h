#pragma once
// Gear selection by speed windows. A gear k (1..5) is entered only while the
// speed lies strictly inside (threshold[k], threshold[k] + width); between
// windows the gear holds, and only a speed below threshold[0] drops it to 0.
#include <array>

namespace redline {

using GearThresholds = std::array<float, 6>;

// The first k in 1..5 whose window holds `speed`, or 0 when none does.
inline int FindGearWindow(const GearThresholds& thresholds, float width, float speed) {
  for (int k = 1; k < int(thresholds.size()); ++k) {
    const float low = thresholds[k];
    if (low < speed && speed < low + width) return k;
  }
  return 0;
}

}  // namespace redline
