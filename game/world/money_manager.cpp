/*
 * Works out the balance worth saving and writes it through GlobalManager when it differs from the
 * last one written. Load must run first: until then savedMoney_ is empty, and SaveWalletNow and
 * LateUpdate return without writing.
 */
#include "game/world/money_manager.h"

#include "engine/ecs/ecs_world.h"
#include "engine/runtime/engine.h"
#include "game/world/components.h"
#include "game/world/event_components.h"
#include "game/world/global_manager.h"
#include "game/world/money_math.h"

namespace redline {

void MoneyManager::Awake() {
  // The event is static and can outlive this wallet, so the listener keeps a ref and tests it
  // before use.
  GlobalManager::OnWorldLoaded += [self = ref()](EcsWorld& world) {
    if (self) self->world_ = &world;
  };
}

void MoneyManager::Load(int savedMoney) {
  money = savedMoney;
  savedMoney_ = savedMoney;
}

int MoneyManager::BalanceToSave() const {
  int balance = money;
  if (world_ == nullptr || world_->IsDestroyed()) return balance;
  for (auto entry : world_->Filter<Ecs::AddMoneyEvent>())
    balance = SaturatingAdd(balance, entry.Get<Ecs::AddMoneyEvent>().count);
  return balance;
}

void MoneyManager::SaveWalletNow() {
  if (!savedMoney_) return;
  const int balance = BalanceToSave();
  GlobalManager::SetMoney(balance);
  savedMoney_ = balance;
}

void MoneyManager::LateUpdate() {
  if (!savedMoney_) return;
  const bool released = GameInput().GetMouseButtonUp();
  // With money and savedMoney_ at 100, a waiting request for 50 gives 150 and is saved; once it
  // has moved into money, both sides are 150.
  if (!released && BalanceToSave() == *savedMoney_) return;
  SaveWalletNow();
}

void SaveWalletsNow(EcsWorld& world) {
  for (auto entry : world.Filter<Ecs::MoneyComponent>())
    if (MoneyManager* wallet = entry.Get<Ecs::MoneyComponent>().moneyManager.get()) wallet->SaveWalletNow();
}

}  // namespace redline
