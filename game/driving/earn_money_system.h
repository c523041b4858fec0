#pragma once
// Turns revving time into income: each garage earning state pays the bike's
// income per tick, first after GameSettings::startMoneyEarnTimer and then
// every GameSettings::moneyEarnTimer, as money requests with the position of
// the floating amount. A race's earning state earns nothing.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class EarnMoneySystem : public IEcsSystem {
 public:
  void Run() override;
};

}  // namespace redline
