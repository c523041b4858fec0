#pragma once
// Feeds the engine-sound generator the RPM the dyno model worked out this
// frame, so the sound follows the needle, and the voice of the bike on the
// dyno, so each bike sounds like its own engine. A player without a
// generator (or whose generator is gone) is skipped.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"

namespace redline {

class BikeSoundSystem : public IEcsSystem {
 public:
  void Run() override;
};

}  // namespace redline
