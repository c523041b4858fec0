#pragma once
// The wallet: the one in-memory balance of the game. Only AddMoneySystem
// changes `money` (through money requests); everything else reads it.
//
// The balance is saved when the primary pointer is released and, so that an
// advert reward or a race prize is not lost when the game ends before the
// next release, at the end of every frame in which it changed: at most one
// save a frame. A wallet that was never loaded from the store is never saved,
// so a world that failed to start cannot overwrite the saved balance.
#include <optional>

#include "engine/scene/behaviour.h"

namespace redline {

class MoneyManager : public BehaviourOf<MoneyManager> {
 public:
  int money = 0;

  // Takes the saved balance as the wallet (the money system's start-up).
  void Load(int savedMoney);
  bool IsLoaded() const { return savedMoney_.has_value(); }

  // After the frame's systems have run (they run in Update).
  void LateUpdate() override;

 private:
  std::optional<int> savedMoney_;  // the balance the store holds, once loaded
};

}  // namespace redline
