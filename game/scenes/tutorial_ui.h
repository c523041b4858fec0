#pragma once
// What the tutorial and the first-start hints show on the game's canvas:
//   "TutorialBackdrop"  first on the canvas, so it dims the garage behind
//                       every screen during the guided steps (inactive; lets
//                       the pointer through);
//   "StartMoneyOffer"   the gift of start money with "StartMoneyButton"
//                       (inactive until the tutorial offers it);
//   "TutorialFinger"    the pointing finger ("TutorialFingerImpact", the ring,
//                       then "TutorialFingerHand"), last on the canvas so it
//                       taps over everything; inactive, standing on the gift's
//                       button.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/screens/finger_controller.h"

namespace redline {

struct TutorialUi {
  GameObject& backdrop;
  GameObject& startMoneyOffer;
  Button& startMoneyButton;
  FingerController& finger;
};

// The backdrop; call before any screen is added to `canvas`.
GameObject& BuildTutorialBackdrop(GameObject& canvas);
// The gift's offer (its label shows `giftMoney`) and the finger; call after
// every screen is added.
TutorialUi BuildTutorialOverlays(GameObject& canvas, GameObject& backdrop, int giftMoney);

// Where the centre of `object` lies in its root canvas's units, measured from
// the canvas's centre: the place a finger under the canvas taps it. Every
// ancestor below the canvas must be centred in, or fill, its parent.
Vector3 CentreOnCanvas(const GameObject& object);

// Where the finger taps `object` (measured as CentreOnCanvas): its centre,
// or, for a button so low that the hand drawn below the tap would reach
// into the advert banner's strip at the bottom of the layout, the point of
// it as low as the whole hand allows.
Vector3 FingerPointOn(const GameObject& object);

}  // namespace redline
