#pragma once
// The animated pointing finger: one tap (the hand presses in and out, a ring
// spreads from under it), then the finger hides itself. The caller activates
// the finger's object and places it before calling Click().
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace redline {

class FingerController : public BehaviourOf<FingerController> {
 public:
  // The tap's timing, in seconds.
  static constexpr float kPressSeconds = 0.3f;     // the hand pressing in, then again coming back
  static constexpr float kFadeSeconds = 0.2f;      // the hand and the ring fading out
  static constexpr float kRingSpreadSeconds = 0.3f;
  static constexpr float kPressedScale = 0.7f;

  Ref<Image> impact;  // the ring
  Ref<Image> finger;  // the hand

  // Plays one tap from the start; a tap still playing is cut short.
  void Click();
  void DisableFinger();

  bool IsTapping() const { return tap_.IsActive(); }

 private:
  tween::Sequence tap_;
};

}  // namespace redline
