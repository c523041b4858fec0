#pragma once
// The race's numbers, said once, each with its unit. Distances are world
// units, angles degrees, times seconds of game time.
#include <array>

#include "engine/core/math.h"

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


// --- The drag race (RaceSystem) ---

// The race's surroundings: one of this many, chosen by "LEVEL" mod this.
inline constexpr int kEnvironmentCount = 3;

// Where the race bikes stand, world units: the player's lane on the right,
// the enemy's on the left, both a little below the garage floor (the road).
inline constexpr Vector3 kPlayerRaceBikePosition{1.85f, -0.08f, 0.0f};
inline constexpr Vector3 kEnemyRaceBikePosition{-1.5f, -0.08f, 0.0f};
// A race pivot sits this far above its bike; it also sits Bike::raceOffsetZ
// behind it.
inline constexpr float kPivotHeightAboveBike = 0.13f;

// The player's roll-in onto the line during the countdown: the pivot starts
// this many units back and rolls forward over this many seconds.
inline constexpr float kRollInDistance = 5.0f;
inline constexpr float kRollInSeconds = 2.7f;

// The race camera: where it sits relative to the player's race bike, and its
// field of view (degrees) when the race begins.
inline constexpr Vector3 kRaceCameraFollowOffset{11.0f, 4.2f, 7.0f};
inline constexpr float kRaceStartFieldOfView = 35.0f;
// While the bikes drive it widens to 42 + 0.3 per race upgrade (clamped to
// 35..65) over the first half of the player's run, then 8 more over the second.
inline constexpr float kRaceFieldOfViewBase = 42.0f;
inline constexpr float kRaceFieldOfViewPerUpgrade = 0.3f;
inline constexpr float kRaceFieldOfViewMin = 35.0f;
inline constexpr float kRaceFieldOfViewMax = 65.0f;
inline constexpr float kRaceFieldOfViewWidening = 8.0f;

// The countdown: seconds from the race request to the start, the first value
// of the count (shown one less: "3", "2", "1", then "GO!"), when the first
// fade begins and how long each fade of the label takes.
inline constexpr float kCountdownSeconds = 4.5f;
inline constexpr int kCountdownFirstCount = 4;
inline constexpr float kCountdownFirstFadeAt = 0.5f;
inline constexpr float kCountdownFadeSeconds = 1.0f;

// Distance (world units) each pivot travels along z, and the z of the
// player's pivot at which the winner is read off.
inline constexpr float kRaceDistance = 360.0f;
inline constexpr float kRaceDecidedAtZ = 270.0f;

// The enemy's time: when the player beats the level's base time by more than
// this margin (seconds), the enemy is put a random 0.1 to 0.2 s behind the
// player instead of running the base time; its run always takes this much
// longer than its shown time.
inline constexpr float kCloseRaceMargin = 0.15f;
inline constexpr float kEnemyGapMin = 0.1f;
inline constexpr float kEnemyGapMax = 0.2f;
inline constexpr float kEnemyExtraRunSeconds = 0.04f;

// Share of each run over which its progress bar fills.
inline constexpr float kProgressBarShareOfRun = 0.86f;

// Wheelies, degrees and seconds. The player (when not the slower) rears up by
// a whole 12..27 degrees over 1.4 s and comes down over 0.4 s from 1.9 s on;
// the enemy (from level 1 on) by 5..19 degrees over 1.3..1.5 s, down over
// 0.3..0.5 s from 1.9 s on.
inline constexpr int kPlayerWheelieMinDegrees = 12;
inline constexpr int kPlayerWheelieMaxDegrees = 27;
inline constexpr float kPlayerWheelieUpSeconds = 1.4f;
inline constexpr float kPlayerWheelieDownSeconds = 0.4f;
inline constexpr int kEnemyWheelieMinDegrees = 5;
inline constexpr int kEnemyWheelieMaxDegrees = 19;
inline constexpr float kEnemyWheelieUpMinSeconds = 1.3f;
inline constexpr float kEnemyWheelieUpMaxSeconds = 1.5f;
inline constexpr float kEnemyWheelieDownMinSeconds = 0.3f;
inline constexpr float kEnemyWheelieDownMaxSeconds = 0.5f;
inline constexpr float kWheelieDownAt = 1.9f;
// The rider's animator bool while a bike stands on its back wheel.
inline constexpr const char* kStandingBool = "b_Standing";

// The player's lean at the start: children 2..5 of its model tilt back by
// this many degrees over this many seconds, starting this late.
inline constexpr int kLeaningFirstChild = 2;
inline constexpr int kLeaningLastChild = 5;
inline constexpr float kLeanDegrees = 3.0f;
inline constexpr float kLeanAt = 0.3f;
inline constexpr float kLeanSeconds = 2.0f;

// Seconds between the race being decided and the result.
inline constexpr float kResultPauseSeconds = 0.3f;

// Enemy paints: Bike::colorMaterials entries 1 to 6 (entry 0 dresses the
// player's fitted parts).
inline constexpr int kFirstEnemyPaint = 1;
inline constexpr int kLastEnemyPaint = 6;

// The locked picture of the next bike on the win screen: its top padding
// (mask units) hides it fully at this height and is revealed in equal steps
// over the wins of a level; each step tweens over this many seconds.
inline constexpr int kLockedPictureHeight = 230;
inline constexpr float kRevealSeconds = 0.7f;
// The unlock: a punch of the picture's scale at 1.0 s, and the "NEW BIKE"
// banner fading in at 1.1 s.
inline constexpr float kUnlockPunchAt = 1.0f;
inline constexpr Vector3 kUnlockPunch{0.3f, 0.3f, 0.3f};
inline constexpr float kUnlockPunchSeconds = 0.7f;
inline constexpr int kUnlockPunchVibrato = 7;
inline constexpr float kUnlockPunchElasticity = 1.0f;
inline constexpr float kBannerFadeAt = 1.1f;
inline constexpr float kBannerFadeSeconds = 0.3f;

}  // namespace redline::race
