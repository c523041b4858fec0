#pragma once
// Applies money requests to the wallet: every change of the balance (income,
// prizes, bonuses, purchases, a plain redraw with count 0) is one request.
// After each change the balance label and the upgrade price labels are
// redrawn; a price the wallet cannot pay shows the free-for-an-advert offer.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class AddMoneySystem : public IEcsSystem {
 public:
  void Init() override;
  void Run() override;

  void SetUpgradeTexts(int money);
};

}  // namespace redline
