#pragma once
// The race's numbers, said once, each with its unit. Distances are world
// units, angles degrees, times seconds of game time.
#include <array>

namespace redline::race {

// The race bikes' wheels turn this many degrees per frame per unit of dyno
// speed while the race is driven (per frame, not per second, as the dyno's).
inline constexpr float kRaceWheelDegreesPerSpeed = 300.0f;

// One step of the countdown's scripted rev: the needle value (0..1 of the
// dial) it reaches and the seconds it takes to get there.
struct RevStep {
  float needle;
  float seconds;
};

// The scripted rev of the countdown, played one step after the other with the
// tween library's default ease: a slow rise to idle, a blip, a dip, a bigger
// blip and back to idle, 4.54 s in all, about as long as the 4.5 s countdown.
inline constexpr std::array<RevStep, 5> kCountdownRev{{
    {0.05f, 1.5f},
    {0.55f, 0.42f},
    {0.25f, 1.15f},
    {0.73f, 0.42f},
    {0.05f, 1.05f},
}};

}  // namespace redline::race
