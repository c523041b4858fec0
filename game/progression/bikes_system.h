#pragma once
// The bike on the dyno and the paging between unlocked bikes. At start it
// puts the saved bike on the dyno; each bike change request moves one bike
// on or back, swaps the model, saves the choice, asks the other progression
// systems to reload (an InitEvent, retired here at the start of the next
// run, whoever raised it) and the wallet to redraw its prices, and keeps the
// two paging buttons and the offered part buttons right.
#include "engine/ecs/ecs.h"
#include "game/world/bike.h"
#include "game/world/components.h"

namespace redline {

class Animator;

class BikesSystem : public IEcsSystem {
 public:
  void Init() override;
  void Run() override;

  // Replaces the model on the dyno with a copy of `bikeTemplate` and aims the
  // garage cameras at it. Returns the copy's first animator, or nullptr (also
  // when there is no player to carry the model).
  Animator* SetBike(const Bike& bikeTemplate);

 private:
  // Applies a request to move one bike on (`isPlus`) or back; a move that
  // would leave the unlocked bikes is ignored.
  void ChangeBike(Ecs::GameComponent& game, bool isPlus);
};

}  // namespace redline
