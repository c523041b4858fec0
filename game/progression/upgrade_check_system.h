#pragma once
// Decides whether an upgrade request can be paid before UpgradeSystem, next
// in the schedule, applies it. A request the wallet covers passes untouched.
// One it does not is parked (state 1), the pending button shakes are dropped
// so the pressed button does not shake, and a rewarded advert
// ("free_upgrade_rv") is offered for it:
//   - its reward grants exactly that request (state 2), which UpgradeSystem
//     then applies without charge;
//   - an advert that closes without the reward, or cannot be shown (also
//     when the toolkit has no ad manager), discards the request.
// A request for a visible upgrade whose level cannot rise any more is not
// for sale: it is discarded with its button shakes, and nothing is offered.
// Every rewarded request ends with its close callback, after the reward too;
// a close that finds its request granted (or already applied) does nothing.
//
// The advert callbacks may come after the scene is gone: they hold only a
// weak token of this system and the request's handle, so once the system is
// destroyed they do nothing, and a handle whose entity is gone (or whose slot
// now holds another entity) names nothing.
#include <memory>
#include <string_view>

#include "engine/ecs/ecs.h"
#include "game/world/game_enums.h"
#include "toolkit/interfaces/toolkit_callback.h"

namespace redline {

class UpgradeCheckSystem : public IEcsSystem {
 public:
  static constexpr std::string_view kFreeUpgradePlacement = "free_upgrade_rv";

  UpgradeCheckSystem();
  ~UpgradeCheckSystem() override;
  UpgradeCheckSystem(const UpgradeCheckSystem&) = delete;
  UpgradeCheckSystem& operator=(const UpgradeCheckSystem&) = delete;

  void Run() override;
  // Stops the advert callbacks still out there.
  void Destroy() override;

  // The reward of the advert offered for `request`: a request still waiting becomes granted.
  void RVUpgrade(EcsEntity request);
  // The close of that advert: a request still waiting (no reward came) is discarded.
  void RVClosed(EcsEntity request);

 private:
  struct Liveness {
    UpgradeCheckSystem* system;
  };
  using Handler = void (UpgradeCheckSystem::*)(EcsEntity);

  // Whether the level of `type` can rise on every panel (silent kinds always
  // pass: a fitted part saves with its request).
  bool EveryLevelCanRise(UpgradeType type);
  // Whether every wallet holds the price of the next level of `type`.
  bool EveryWalletPays(UpgradeType type);
  void OfferFreeUpgrade(EcsEntity request);
  void DropButtonShakes();
  // A callback that runs `handler` for `request` while this system lives.
  toolkit::ToolkitCallback WhileAlive(Handler handler, EcsEntity request);
  // Whether the request still exists in this world and waits for its reward.
  bool IsWaiting(EcsEntity request) const;

  std::shared_ptr<Liveness> alive_;
};

}  // namespace redline
