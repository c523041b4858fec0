/*
 * Plays a tap as one tween sequence over the hand and ring images, then switches the object off.
 * Click resets both images first, because a finished tap leaves them faded out.
 */
#include "game/screens/finger_controller.h"

#include "engine/runtime/engine.h"
#include "engine/runtime/scene_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_tweens.h"

namespace redline {

void FingerController::Click() {
  if (!finger || !impact) return;
  Image& hand = *finger;
  Image& ring = *impact;
  // Cut short, an earlier tap would hide the finger in the middle of this one.
  tap_.Kill();
  hand.color = Color(1.0f);
  ring.color = Color(1.0f);
  hand.transform().localScale = Vector3(1.0f);
  ring.transform().localScale = Vector3(0.0f);

  tween::TweenManager& tweens = Engine::Instance().tweens();
  tap_ = tweens.Sequence();
  // The hand presses until 0.3 s, is back at 0.6 s and has faded by 0.8 s, when the finger hides.
  // The inserted ring tweens start at 0.3 s, with the hand fully pressed, and run beside it.
  tap_.Append(DOScale(hand.transform(), {kPressedScale, kPressedScale, 0.0f}, kPressSeconds))
      .Append(DOScale(hand.transform(), Vector3(1.0f), kPressSeconds))
      .Append(TweenFade(tweens, hand, 0.0f, kFadeSeconds))
      .Insert(kPressSeconds, DOScale(ring.transform(), Vector3(1.0f), kRingSpreadSeconds))
      .Insert(kPressSeconds, TweenFade(tweens, ring, 0.0f, kFadeSeconds))
      .SetTarget(this, gameObject().weak_from_this())
      .OnComplete([self = ref()] {
        if (self) self->DisableFinger();
      });
}

void FingerController::DisableFinger() {
  gameObject().SetActive(false);
}

}  // namespace redline
