#pragma once
// The dyno model as plain arithmetic: from this frame's inputs and what
// persists from the last frame it works out stamina, speed, needle, RPM, gear,
// the bike's pose and whether a garage run is over. No widgets, no world:
// AccelerationSystem gathers the inputs, calls StepDyno and shows the result.
//
// Everything is single precision in the order the readouts have always been
// computed in, so a step gives bit-identical numbers.
#include <vector>

#include "game/driving/dyno_tunables.h"

namespace redline {

// What persists from frame to frame.
struct DynoState {
  float stamina = dyno::kStaminaFresh;  // the stamina slider's value
  int gear = 0;                         // gear index 0..5 (shown as gear + 1)
  int topSpeed = 0;                     // best speed of a spent garage run, mph
};

struct DynoInputs {
  float dt = 0.0f;  // seconds of the last frame
  int staminaLevel = 0;
  int powerLevel = 0;
  // One entry per earning state, in filter order: whether it is the race's
  // own. Empty when the throttle is off; each entry drains once.
  std::vector<bool> earningIsRace;
  bool unlimitedStamina = false;    // an unlimited-stamina boost exists
  int idleRpm = dyno::kIdleRpmMin;  // this frame's random idle pick
};

// How the bike model turns this frame: it settles back to rest while the
// stamina recovers and leans back while revving, never both.
enum class BikeMotion { Still, Settle, Lean };

struct DynoFrame {
  DynoState state;  // what the next frame starts from
  bool earning = false;
  float speed = 0.0f;   // after the gear's cost; the shown speed and the wheels'
  float needle = 0.0f;  // 0..1 of the dial
  int rpm = 0;
  int mph = 0;
  bool gearChanged = false;  // show state.gear and raise exhaust fire
  BikeMotion bikeMotion = BikeMotion::Still;
  float leanDegrees = 0.0f;   // about x, for BikeMotion::Lean
  float wheelDegrees = 0.0f;  // this frame's turn of the wheel and rollers
  // The stamina is spent while a garage earning state exists: with the
  // unlimited-stamina boost it is held full, otherwise every garage earning
  // state ends.
  bool staminaSpent = false;
  bool runCut = false;            // staminaSpent without the boost
  bool topSpeedRecorded = false;  // the cut run beat state.topSpeed's old value
};

DynoFrame StepDyno(const DynoInputs& inputs, const DynoState& previous);

// The needle gained back in gear `gear` (0 outside 1..5).
float GearNeedleOffset(int gear);

// The dial during the race countdown, from the scripted rev's needle value.
struct CountdownDial {
  int rpm = dyno::kIdleRpmMin;
  float needle = 0.0f;  // 0..1 of the dial, for the needle's angle
  float arcFill = dyno::kArcRestFill;
};
CountdownDial CountdownDialOf(float rpmAccel);

}  // namespace redline
