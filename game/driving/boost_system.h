#pragma once
// Counts the timed boosts down and removes each on the first frame that finds
// its time spent. While any boost entity of a kind exists its effect applies
// (read by AccelerationSystem and AddMoneySystem).
#include "engine/ecs/ecs.h"
#include "game/world/event_components.h"

namespace redline {

class BoostSystem : public IEcsSystem {
 public:
  void Run() override;

 private:
  template <class BoostState>
  void CountDown();
};

}  // namespace redline
