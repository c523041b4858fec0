#pragma once
// The throttle: a press off the UI starts revving (an earning state), a
// release ends every earning state. The screen is ignored while a race runs;
// the race drives the bike itself.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class PlayerControllerSystem : public IEcsSystem {
 public:
  void Run() override;
};

}  // namespace redline
