#pragma once
// Tuning parts: carries out the part purchases (TuningEvent), dresses the
// fitted parts of the bike on the dyno whenever the bike is (re)loaded
// (InitEvent, and at start), and keeps the tuning screen's part buttons
// (price label, sale or bought sprite, pressable or not) and the garage's
// "something left to buy" marker up to date.
//
// A purchase charges the wallet with a money request (applied next frame),
// fits the part, raises a Sparks effect at it and, for the parts that give
// one, a silent upgrade request; the upgrade system saves the bike when it
// applies that request. Parts that give none are saved at once.
#include <optional>

#include "engine/ecs/ecs.h"
#include "engine/graphics/material.h"
#include "engine/scene/transform.h"
#include "game/world/components.h"
#include "game/world/event_components.h"

namespace redline {

class TuningSystem : public IEcsSystem {
 public:
  void Init() override;
  void Run() override;

  // Dresses the fitted parts and rebuilds the part buttons and the marker
  // from the current bike's saved record.
  void InitEvent();
  // Dresses part `type` of the bike model under `transform` (its first
  // child) with `good`; with `isUpgrade` also records the purchase.
  void Tuning(Transform& transform, PartType type, const Material& good, bool isUpgrade);
  // After a purchase, and whenever the wallet changes while the tuning
  // screen shows: a button whose part the money can pay becomes pressable;
  // an enabled one that it cannot, not pressable. The test uses the whole
  // price the button shows (and a purchase charges).
  void CheckTuningCost(int moneyAfterTun, int curBike, Transform& contentParent);

 private:
  void Refresh(Ecs::GameComponent& game);
  void Buy(const Ecs::TuningEvent& request);
  // Re-tests the part buttons when the wallet has changed on the open screen.
  void FollowWallet();
  void GiveUpgrade(PartType type);

  // The wallet amount the part buttons were last tested against, while the
  // tuning screen shows.
  std::optional<int> pressableFor_;
};

}  // namespace redline
