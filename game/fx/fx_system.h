#pragma once
// Carries out the game's one-shot effect requests: floating money texts,
// exhaust fire, button shakes, coins flying into the wallet and the sparks of
// a fitted tuning part. The systems that ask for an effect only create an
// FXEvent entity; this system, the last of the schedule, spawns, animates and
// schedules the destruction of the effect objects and destroys the request.
#include "engine/ecs/ecs.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class FXSystem : public IEcsSystem {
 public:
  void Run() override;

  // Where the coins of a Coins effect fly to, in the coin layer's units.
  static constexpr Vector3 kCoinsTarget{142.0f, 447.0f, 0.0f};
  // One coin per this much money received...
  static constexpr int kMoneyPerCoin = 20;
  // ...up to this many in one burst; past it each coin stands for a larger
  // share of the amount (the wallet is paid the whole amount either way).
  // A hundred 64-unit coins already cover the 300 x 360 spawn area four
  // deep: more read as the same heap on screen, yet each costs an object and
  // a tween sequence for its second of flight.
  static constexpr int kMaxCoinsPerBurst = 100;

  // The coins one Coins effect of `count` money builds.
  static constexpr int CoinsFor(int count) {
    if (count < kMoneyPerCoin) return 0;
    const int coins = count / kMoneyPerCoin;
    return coins < kMaxCoinsPerBurst ? coins : kMaxCoinsPerBurst;
  }

 private:
  void CarryOut(const Ecs::FXEvent& request, const Ecs::FXComponent& fx,
                const Ecs::TransformComponent& target);
  static void AddMoney(const Ecs::FXEvent& request, const Ecs::FXComponent& fx,
                       const Ecs::TransformComponent& target);
  static void ChangeGear(const Ecs::FXEvent& request, const Ecs::FXComponent& fx);
  static void ButtonShake(const Ecs::FXEvent& request);
  static void Coins(const Ecs::FXEvent& request, const Ecs::FXComponent& fx);
  static void Sparks(const Ecs::FXEvent& request, const Ecs::FXComponent& fx);
};

}  // namespace redline
