#pragma once
// The dyno's readout numbers that the garage's widgets and the dyno model
// must agree on, said once. Angles in degrees about the dial's z axis, fills
// as fractions of the whole arc, lengths in UI units of the 1080x1920
// reference canvas.

namespace redline::dyno {

// The RPM number: idle flickers over [kIdleRpmMin, kIdleRpmMaxExclusive).
inline constexpr int kIdleRpmMin = 800;
inline constexpr int kIdleRpmMaxExclusive = 870;
inline constexpr int kMaxRpm = 11000;
// The race countdown's rev sweeps from kIdleRpmMin up to this.
inline constexpr int kCountdownMaxRpm = 11000;

// The needle stands at kNeedleRestDegrees at idle and turns clockwise by
// kNeedleSweepDegrees at the top of a gear.
inline constexpr float kNeedleRestDegrees = 105.0f;
inline constexpr float kNeedleSweepDegrees = 230.0f;

// The RPM arc is filled kArcRestFill at idle and kArcRestFill + kArcSweepFill
// at the top of a gear.
inline constexpr float kArcRestFill = 0.16f;
inline constexpr float kArcSweepFill = 0.73f;

// The stamina bar's fill and its mask are this wide; the mask's right padding
// runs from this (empty) to 0 (full).
inline constexpr float kStaminaBarWidth = 300.0f;

}  // namespace redline::dyno
