#pragma once
// Easing curves: map linear progress 0..1 to eased progress. Back and Elastic
// overshoot in between, but every curve starts at exactly 0 and ends at
// exactly 1, so a tween always lands on its end value.

namespace redline::tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in 0..1; t outside that range is clamped.
float Evaluate(Ease ease, float t);

}  // namespace redline::tween
