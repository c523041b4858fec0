#pragma once
// Tween shortcuts for UI and camera values. Each tween has the component as
// its target (Kill/Complete by &component) and dies quietly with it. The
// component must belong to a scene object.
#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace redline {

class CanvasGroup;
class Image;
class RectMask2D;
class Slider;
class Text;
class VirtualCamera;

// Alpha of the colour (Image, Text) or of the group.
tween::Tween TweenFade(tween::TweenManager& tweens, Image& image, float endAlpha, float duration);
tween::Tween TweenFade(tween::TweenManager& tweens, Text& text, float endAlpha, float duration);
tween::Tween TweenFade(tween::TweenManager& tweens, CanvasGroup& group, float endAlpha, float duration);
tween::Tween TweenFillAmount(tween::TweenManager& tweens, Image& image, float endAmount, float duration);
// Goes through SetValue, so the slider clamps and notifies as usual.
tween::Tween TweenValue(tween::TweenManager& tweens, Slider& slider, float endValue, float duration);
// Padding as (left, bottom, right, top).
tween::Tween TweenPadding(tween::TweenManager& tweens, RectMask2D& mask, Vector4 endPadding, float duration);
tween::Tween TweenFieldOfView(tween::TweenManager& tweens, VirtualCamera& camera, float endFieldOfView,
                              float duration);

}  // namespace redline
