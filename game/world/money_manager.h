#pragma once
// The wallet: the one in-memory balance of the game. Only AddMoneySystem
// changes `money` (through money requests); everything else reads it.
//
// What is saved is the balance with the money requests still waiting for
// AddMoneySystem counted in: the balance the wallet is about to hold. It is
// saved when the primary pointer is released and, so that an advert reward or
// a race prize is not lost when the game ends before the next release, at the
// end of every frame in which it changed: at most one save a frame. An
// operation that pays or charges (a purchase, a collect, the gift) saves it at
// once with its other values (SaveWalletNow inside its StoreBatch), so the
// charge commits with what it bought. A wallet that was never loaded from the
// store is never saved, so a world that failed to start cannot overwrite the
// saved balance.
#include <optional>

#include "engine/scene/behaviour.h"

namespace redline {

class EcsWorld;

class MoneyManager : public BehaviourOf<MoneyManager> {
 public:
  int money = 0;

  // Learns the world whose money requests it counts.
  void Awake() override;

  // Takes the saved balance as the wallet (the money system's start-up).
  void Load(int savedMoney);
  bool IsLoaded() const { return savedMoney_.has_value(); }

  // Saves the balance with the waiting requests counted in, now.
  void SaveWalletNow();

  // After the frame's systems have run (they run in Update).
  void LateUpdate() override;

 private:
  // `money` plus every money request not yet applied.
  int BalanceToSave() const;

  EcsWorld* world_ = nullptr;
  std::optional<int> savedMoney_;  // the balance the store holds, once loaded
};

// Saves the wallets of `world` now (see MoneyManager::SaveWalletNow); for the
// systems and buttons that made a money request inside a StoreBatch.
void SaveWalletsNow(EcsWorld& world);

}  // namespace redline
