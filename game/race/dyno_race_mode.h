#pragma once
// What the dyno model does while a race event exists. The race owns these
// pieces; the dyno model (AccelerationSystem) asks which mode a frame is in
// and calls them, and keeps its own readouts.
//
//   Garage     no race event in Begin or Start: the ordinary dyno step (a
//              race being driven revs it through the race's earning state)
//   RaceBegin  the race's first frame: the readouts reset and the scripted
//              rev of the countdown starts
//   Countdown  the dial follows the scripted rev
#include <memory>

#include "engine/ecs/ecs.h"
#include "game/world/event_components.h"

namespace redline {

enum class DynoRaceMode { Garage, RaceBegin, Countdown };

// The first race event in Begin or Start, in filter order, decides; a race
// in Begin counts only when it is the only race event (two or more means the
// race system drops those in Begin).
DynoRaceMode DynoRaceModeOf(EcsFilter<Ecs::RaceEvent>& races);

// Sets `needle` to 0 and plays the countdown's scripted rev on it (the steps
// of race::kCountdownRev, one after the other). The rev is not kept and never
// killed; it writes `needle` only while `owner` lives.
void PlayCountdownRev(float& needle, const std::shared_ptr<int>& owner);

// Turns the wheels (children 0 and 1 of the model, child 0 of each race
// pivot) of both bikes of every race by `speed` dyno speed units' worth; a
// race whose pivots are not there (a request not begun) is passed over.
void SpinRaceWheels(EcsFilter<Ecs::RaceEvent>& races, float speed);

}  // namespace redline
