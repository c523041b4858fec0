#pragma once
// Starts a rev that lasts: the garage fixture's first frame, then the
// unlimited-stamina boost (so the run is never cut) and a finger on the bike.
#include "game/world/event_components.h"
#include "tests/support/dyno_scene.h"

namespace redline::bench {

inline void StartRevving(testing::DynoScene& dyno) {
  dyno.Frame();
  dyno.AddRequest(Ecs::BoostUnlimitedStaminaState{.timer = 1e9f});
  dyno.Press();
  dyno.Frame();
}

}  // namespace redline::bench
