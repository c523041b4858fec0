#include "game/driving/dyno_model.h"

#include <algorithm>
#include <cmath>

#include "game/world/global_manager.h"

namespace redline {
namespace {

using dyno::kArcRestFill;
using dyno::kArcSweepFill;
using dyno::kBaseTopSpeed;
using dyno::kCountdownMaxRpm;
using dyno::kDrainDivisorPerStaminaLevel;
using dyno::kGarageDrainPerSecond;
using dyno::kGearChangeSpeed;
using dyno::kGearNeedleOffset;
using dyno::kGearSpeedOffset;
using dyno::kIdleRpmMin;
using dyno::kMaxLeanDegrees;
using dyno::kMaxRpm;
using dyno::kNeedleDropPerGear;
using dyno::kRaceDrainPerSecond;
using dyno::kRecoveryPerSecond;
using dyno::kSpeedPerStaminaLevel;
using dyno::kSpeedPerUpgradeProduct;
using dyno::kStaminaFresh;
using dyno::kStaminaSpent;
using dyno::kWheelDegreesPerSpeed;
using dyno::kWheelSpinSpeedCap;

// As the stamina slider constrains what is written to it.
float ClampStamina(float value) {
  if (std::isnan(value)) return kStaminaFresh;
  return std::clamp(value, kStaminaFresh, kStaminaSpent);
}

}  // namespace

float GearNeedleOffset(int gear) {
  return gear >= 0 && gear < int(kGearNeedleOffset.size()) ? kGearNeedleOffset[std::size_t(gear)] : 0.0f;
}

DynoFrame StepDyno(const DynoInputs& in, const DynoState& previous) {
  DynoFrame out;
  float s = previous.stamina;

  // Drain: every earning state drains, so two of them drain twice as fast.
  for (const bool isRace : in.earningIsRace) {
    out.earning = true;
    const float rate = isRace ? kRaceDrainPerSecond : kGarageDrainPerSecond;
    const float divisor = static_cast<float>(in.staminaLevel) * kDrainDivisorPerStaminaLevel + 1.0f;
    s = ClampStamina(s + rate * in.dt / divisor);
  }

  // Recovery, with the bike settling back to rest.
  if (!out.earning && s > kStaminaFresh) {
    s = ClampStamina(s - kRecoveryPerSecond * in.dt);
    out.bikeMotion = BikeMotion::Settle;
  }

  // Speed, in the designer's order.
  float v =
      s *
      (((static_cast<float>(in.staminaLevel) * kSpeedPerStaminaLevel) * static_cast<float>(in.powerLevel)) *
           kSpeedPerUpgradeProduct +
       1.0f) *
      kBaseTopSpeed;

  // Needle, from the gear of the previous frame.
  const float gear = static_cast<float>(previous.gear);
  out.needle = std::clamp(v - kNeedleDropPerGear * gear + GearNeedleOffset(previous.gear), 0.0f, 1.0f);
  out.rpm = static_cast<int>(
      std::floor(static_cast<float>(in.idleRpm) + static_cast<float>(kMaxRpm - in.idleRpm) * out.needle));

  // Lean back while revving.
  if (out.earning) {
    out.bikeMotion = BikeMotion::Lean;
    out.leanDegrees = -kMaxLeanDegrees * out.needle;
  }

  // Gear: changes only inside a window; each gear above 0 costs speed.
  int nextGear = previous.gear;
  if (v < kGearChangeSpeed[0]) {
    if (nextGear != 0) {
      nextGear = 0;
      out.gearChanged = true;
    }
  } else {
    const int window = FindGearWindow(kGearChangeSpeed, kGearSpeedOffset, v);
    if (window != 0) {
      if (nextGear != window) {
        nextGear = window;
        out.gearChanged = true;
      }
      if (out.earning) v = kGearChangeSpeed[std::size_t(window)];
    }
    if (nextGear != 0) v = v - kGearSpeedOffset * static_cast<float>(nextGear);
  }
  out.speed = v;

  // Wheels and rollers turn per frame, not per second.
  out.wheelDegrees = v < 0.0f ? 0.0f : kWheelDegreesPerSpeed * std::min(v, kWheelSpinSpeedCap);
  out.mph = GlobalManager::GetSpeed(v);

  // The end of a garage run when the stamina is spent (a race's never ends so).
  const bool garageRun =
      std::find(in.earningIsRace.begin(), in.earningIsRace.end(), false) != in.earningIsRace.end();
  int topSpeed = previous.topSpeed;
  if (garageRun && s >= kStaminaSpent) {
    out.staminaSpent = true;
    if (in.unlimitedStamina) {
      s = ClampStamina(kStaminaSpent);
    } else {
      out.runCut = true;
      if (out.mph > topSpeed) {
        topSpeed = out.mph;
        out.topSpeedRecorded = true;
      }
    }
  }

  out.state = {.stamina = s, .gear = nextGear, .topSpeed = topSpeed};
  return out;
}

CountdownDial CountdownDialOf(float rpmAccel) {
  const float a = std::min(rpmAccel, 1.0f);
  const bool below = rpmAccel < 0.0f;
  return {
      .rpm = below ? kIdleRpmMin
                   : static_cast<int>(std::floor(static_cast<float>(kIdleRpmMin) +
                                                 static_cast<float>(kCountdownMaxRpm - kIdleRpmMin) * a)),
      .needle = below ? 0.0f : a,
      .arcFill = kArcRestFill + kArcSweepFill * rpmAccel,
  };
}

}  // namespace redline
