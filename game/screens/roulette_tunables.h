#pragma once
// The reward roulette's swing and collect lock, and the timed boosts that
// the garage's adverts grant: the EventManager's named numbers.
#include <array>

namespace redline {
namespace roulette {

// The arrow's local angle about z when a won race's roulette starts, in degrees.
inline constexpr float kArrowStartDegrees = 295.0f;
// Each half of the swing turns the arrow by this much (down, then back up),
// in degrees...
inline constexpr float kSwingDegrees = 240.0f;
// ...over this long, in seconds, at a constant speed.
inline constexpr float kSwingHalfSeconds = 1.0f;
// After an accepted collect, further collects are ignored for this long, in seconds.
inline constexpr float kCollectLockSeconds = 1.0f;
// An angle this close to a divider counts as on it, in degrees: the arrow's
// world angle comes back from a quaternion a few millionths off the angle set.
inline constexpr float kDividerToleranceDegrees = 1e-3f;
// The multipliers of the dial's bands, from above the first divider to below
// the last; an angle on a divider takes the band below it (the higher one).
inline constexpr std::array<int, 4> kMultipliers{2, 3, 4, 5};

}  // namespace roulette

namespace boosts {

// How long each boost an advert grants runs, in seconds.
inline constexpr float kBoostSeconds = 30.0f;

}  // namespace boosts
}  // namespace redline
