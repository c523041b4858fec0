#pragma once
// Feeds the engine-sound generator the RPM the dyno model worked out this
// frame, so the sound follows the needle. A player without a generator (or
// whose generator is gone) is skipped.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"

namespace redline {

class BikeSoundSystem : public IEcsSystem {
 public:
  void Run() override;
};

}  // namespace redline
