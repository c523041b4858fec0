/*
 * Each frame, requests in state 0 are tested first against the level's ceiling and then against
 * the wallet, and those that pass both go on to the next system unchanged. A request the money
 * cannot cover moves to state 1, and its handle goes into two advert callbacks that look it up
 * again later and act only while it is still in state 1. The callbacks share one ownership token
 * held here, so dropping it in Destroy cuts them off together.
 */
#include "game/progression/upgrade_check_system.h"

#include <cstddef>
#include <string>

#include "game/progression/upgrade_levels.h"
#include "game/world/components.h"
#include "game/world/event_components.h"
#include "game/world/money_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"

namespace redline {

UpgradeCheckSystem::UpgradeCheckSystem() : alive_(std::make_shared<Liveness>(Liveness{this})) {}

UpgradeCheckSystem::~UpgradeCheckSystem() = default;

void UpgradeCheckSystem::Destroy() {
  alive_.reset();
}

void UpgradeCheckSystem::Run() {
  for (auto entry : world->Filter<Ecs::UpgradeEvent>()) {
    // 1 waits for its reward, 2 is granted: both are past the wallet.
    if (entry.Get<Ecs::UpgradeEvent>().state != 0) continue;
    if (!EveryLevelCanRise(entry.Get<Ecs::UpgradeEvent>().type)) {
      DropButtonShakes();
      world->DestroyEntity(entry);
      continue;
    }
    if (!EveryWalletPays(entry.Get<Ecs::UpgradeEvent>().type)) OfferFreeUpgrade(entry);
  }
}

bool UpgradeCheckSystem::EveryLevelCanRise(UpgradeType type) {
  if (type > UpgradeType::Income) return true;
  // With no panel in the world the loop finds nothing to refuse and the request passes.
  for (auto panel : world->Filter<Ecs::UpgradesComponent>())
    if (!LevelCanRise(panel.Get<Ecs::UpgradesComponent>().upgrades.at(std::size_t(type)))) return false;
  return true;
}

bool UpgradeCheckSystem::EveryWalletPays(UpgradeType type) {
  // Each panel's price is tested against each wallet, and an exact match pays: a price of 500
  // passes with 500 and fails with 499.
  for (auto panel : world->Filter<Ecs::UpgradesComponent>()) {
    const int price = panel.Get<Ecs::UpgradesComponent>().upgradesCurrentCost.at(std::size_t(type));
    for (auto wallet : world->Filter<Ecs::MoneyComponent>())
      if (wallet.Get<Ecs::MoneyComponent>().moneyManager->money < price) return false;
  }
  return true;
}

void UpgradeCheckSystem::OfferFreeUpgrade(EcsEntity request) {
  // The state must change before the advert is asked for: a callback can run inside
  // ShowRewardedAd, and IsWaiting would ignore a request still in state 0.
  world->Get<Ecs::UpgradeEvent>(request).state = 1;
  DropButtonShakes();
  toolkit::AdManager* ads = toolkit::CorvoToolKit::Instance().adManager();
  if (ads == nullptr) {
    world->DestroyEntity(request);  // no advert can be shown
    return;
  }
  // A request that cannot be shown closes inside this call, which may destroy
  // the request: nothing of it is used after.
  ads->ShowRewardedAd(std::string(kFreeUpgradePlacement), WhileAlive(&UpgradeCheckSystem::RVUpgrade, request),
                      WhileAlive(&UpgradeCheckSystem::RVClosed, request));
}

void UpgradeCheckSystem::DropButtonShakes() {
  for (auto entry : world->Filter<Ecs::FXEvent>())
    if (entry.Get<Ecs::FXEvent>().type == FXType::ButtonShake) world->DestroyEntity(entry);
}

toolkit::ToolkitCallback UpgradeCheckSystem::WhileAlive(Handler handler, EcsEntity request) {
  return [alive = std::weak_ptr<Liveness>(alive_), handler, request] {
    if (const std::shared_ptr<Liveness> token = alive.lock()) (token->system->*handler)(request);
  };
}

bool UpgradeCheckSystem::IsWaiting(EcsEntity request) const {
  // The world is tested before the handle is looked up in it, and a request that is gone gives
  // null and counts as not waiting.
  if (world == nullptr || world->IsDestroyed()) return false;
  const Ecs::UpgradeEvent* waiting = world->TryGet<Ecs::UpgradeEvent>(request);
  return waiting != nullptr && waiting->state == 1;
}

void UpgradeCheckSystem::RVUpgrade(EcsEntity request) {
  if (IsWaiting(request)) world->Get<Ecs::UpgradeEvent>(request).state = 2;
}

void UpgradeCheckSystem::RVClosed(EcsEntity request) {
  if (IsWaiting(request)) world->DestroyEntity(request);
}

}  // namespace redline
