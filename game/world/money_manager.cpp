/*
 * Remembers the last saved balance beside the live one, so the end of a frame can tell whether a
 * write is due.
 */
#include "game/world/money_manager.h"

#include "engine/runtime/engine.h"
#include "game/world/global_manager.h"

namespace redline {

void MoneyManager::Load(int savedMoney) {
  money = savedMoney;
  savedMoney_ = savedMoney;
}

void MoneyManager::LateUpdate() {
  if (!savedMoney_) return;
  const bool released = GameInput().GetMouseButtonUp();
  // A release saves even an unchanged balance.
  if (!released && money == *savedMoney_) return;
  GlobalManager::SetMoney(money);
  savedMoney_ = money;
}

}  // namespace redline
