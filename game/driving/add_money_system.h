#pragma once
// Applies money requests to the wallet: every change of the balance (income,
// prizes, bonuses, purchases, a plain redraw with count 0) is one request.
// After each change the balance label and the upgrade price labels are
// redrawn; a price the wallet cannot pay shows the free-for-an-advert offer.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

// An upgrade card's price while the wallet is short of it: a tap asks for an
// advert instead.
inline constexpr const char* kFreePriceText = "FREE";
// An upgrade card's price when its level cannot rise.
inline constexpr const char* kNotForSaleText = "MAX";

class AddMoneySystem : public IEcsSystem {
 public:
  void Init() override;
  void Run() override;

  void SetUpgradeTexts(int money);
};

}  // namespace redline
