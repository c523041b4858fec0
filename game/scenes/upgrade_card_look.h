#pragma once
// How an upgrade card shows that it cannot be pressed (the tutorial closes
// every card but the one it guides to): the whole card fades, and its price
// row (the coin or advert sign and the price, which would invite a tap)
// gives way to a lock. A card at its top level keeps its "MAX" label in
// place of the lock: it is sold out, not closed.
//
// It follows the button after the game's systems ran in a frame, so the
// first frame drawn already shows it.
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace redline {

class UpgradeCardLook : public BehaviourOf<UpgradeCardLook> {
 public:
  // The faded card's opacity.
  static constexpr float kClosedAlpha = 0.55f;

  Ref<Button> button;
  Ref<CanvasGroup> group;
  Ref<GameObject> priceIcon;
  Ref<Text> priceText;
  Ref<GameObject> lock;

  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  void Refresh();
};

}  // namespace redline
