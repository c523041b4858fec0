#pragma once
// The dyno model's numbers, said once, each with its unit and why it is what
// it is. The model and the garage's widgets both read them.
//
// Units: stamina is a fraction of a run (0 fresh, 1 spent); speed is the
// dyno's unitless speed value (GlobalManager::GetSpeed turns it into mph);
// the needle is a fraction of the dial (0 at rest, 1 at the top of a gear);
// angles are degrees, rates per second of game time unless they say per
// frame, lengths UI units of the 1080x1920 reference canvas.
//
// The formulas that use them are single precision in a fixed order (the
// driving library is built with -ffp-contract=off); changing a value changes
// the game's feel, changing an expression's shape changes its results.
#include <array>

#include "game/driving/gear_windows.h"

namespace redline::dyno {

// --- Stamina ---------------------------------------------------------------

// The stamina slider's range: fresh at kStaminaFresh, spent at kStaminaSpent.
// Every value the model computes is clamped into it, as the slider clamps.
inline constexpr float kStaminaFresh = 0.0f;
inline constexpr float kStaminaSpent = 1.0f;

// Drain per second while revving in the garage: a run without stamina
// upgrades lasts 2 seconds.
inline constexpr float kGarageDrainPerSecond = 0.5f;
// Drain per second while a race is driven: slower, so the bike keeps its
// speed over the whole track.
inline constexpr float kRaceDrainPerSecond = 0.15f;
// Each stamina level divides the drain by (1 + level x this), so every
// upgrade lengthens a run by 7 % of a fresh run.
inline constexpr float kDrainDivisorPerStaminaLevel = 0.07f;
// Recovery per second with the throttle off: a spent bar refills in about
// 2.2 seconds, a little slower than a run spends it.
inline constexpr float kRecoveryPerSecond = 0.45f;

// --- Speed -----------------------------------------------------------------

// Speed = stamina x (1 + staminaLevel x kSpeedPerStaminaLevel x powerLevel x
// kSpeedPerUpgradeProduct) x kBaseTopSpeed. For speed, stamina and power
// upgrades pay off only together; without upgrades a run tops out at
// kBaseTopSpeed (22 mph).
inline constexpr float kSpeedPerStaminaLevel = 0.7f;
inline constexpr float kSpeedPerUpgradeProduct = 0.02f;
inline constexpr float kBaseTopSpeed = 0.15f;

// --- Gears -----------------------------------------------------------------

// Gear k (1..5) is entered while the speed is strictly inside
// (kGearChangeSpeed[k], kGearChangeSpeed[k] + kGearSpeedOffset); below
// kGearChangeSpeed[0] the gear drops to 0 (shown as 1).
inline constexpr GearThresholds kGearChangeSpeed{0.1f, 0.42f, 0.85f, 1.2f, 1.7f, 2.0f};
// The width of a gear-change window, and the speed each gear above 0 costs
// (speed units per gear): the shown speed dips at every upshift.
inline constexpr float kGearSpeedOffset = 0.08f;

// The needle is the speed less this much (dial fractions) per gear, plus the
// gear's offset below: it falls back at every upshift and climbs again.
inline constexpr float kNeedleDropPerGear = 0.3f;
// What the needle gains back in each gear (dial fractions, by gear index
// 0..5): higher gears start higher on the dial. Gears outside 1..5 gain 0.
inline constexpr std::array<float, 6> kGearNeedleOffset{0.0f, 0.2f, 0.3f, 0.35f, 0.4f, 0.5f};

// --- Bike pose -------------------------------------------------------------

// The bike leans back about its x axis by up to this many degrees at full
// needle while revving.
inline constexpr float kMaxLeanDegrees = 5.0f;
// Per-frame blend factors (normalised linear interpolation of rotations):
// the lean follows the needle quickly, the settle back to rest is gentle.
inline constexpr float kLeanBlendPerFrame = 0.5f;
inline constexpr float kSettleBlendPerFrame = 0.1f;

// --- Wheels ----------------------------------------------------------------

// The bike's wheel and the dyno's rollers turn this many degrees per frame
// per speed unit (per frame, not per second, as the dyno always has)...
inline constexpr float kWheelDegreesPerSpeed = 100.0f;
// ...up to this speed; faster speeds spin them no faster.
inline constexpr float kWheelSpinSpeedCap = 1.0f;

// --- Readouts --------------------------------------------------------------

// The RPM number: idle flickers over [kIdleRpmMin, kIdleRpmMaxExclusive) and
// the needle's full sweep adds up to kMaxRpm.
inline constexpr int kIdleRpmMin = 800;
inline constexpr int kIdleRpmMaxExclusive = 870;
inline constexpr int kMaxRpm = 11000;
// The race countdown's rev sweeps from kIdleRpmMin up to this.
inline constexpr int kCountdownMaxRpm = kMaxRpm;

// The needle stands at kNeedleRestDegrees at idle and turns clockwise by
// kNeedleSweepDegrees (about the dial's z axis) at the top of a gear.
inline constexpr float kNeedleRestDegrees = 105.0f;
inline constexpr float kNeedleSweepDegrees = 230.0f;

// The RPM arc is filled kArcRestFill at idle and kArcRestFill + kArcSweepFill
// at the top of a gear (fractions of the whole arc).
inline constexpr float kArcRestFill = 0.16f;
inline constexpr float kArcSweepFill = 0.73f;

// The stamina bar's fill and its mask are this wide; the mask's right padding
// runs from this (empty) to 0 (full).
inline constexpr float kStaminaBarWidth = 300.0f;

// Seconds the exhaust fire of a gear change burns.
inline constexpr float kGearFireSeconds = 1.0f;

// The 60-120 mph time shown is the 0-60 time times this...
inline constexpr float kSixtyToHundredTwentyPerZeroToSixty = 1.8f;
// ...and shown only for 0-60 times below this many seconds (slower bikes
// never reach 120 on the dyno).
inline constexpr float kSixtyToHundredTwentyMaxZeroToSixtySeconds = 2.7f;

}  // namespace redline::dyno
