/*
 * Starts tweens on component values through one shared routine, Drive. It wraps a getter and a
 * setter around a weak reference to the component, hands both to the TweenManager and makes the
 * component the tween's target. The public functions differ in the value they read and write: some
 * assign a plain field, while fill amount and slider value go through the component's own setter.
 */
#include "engine/ui/ui_tweens.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/graphics/virtual_camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace redline {
namespace {

// The getter and setter hold the component weakly: a tween may outlive it by
// a frame, and the tween engine only checks the lifetime before setting.
template <class T, class C, class Get, class Set>
tween::Tween Drive(tween::TweenManager& tweens, C& component, const char* what, Get get, Set set, T end,
                   float duration) {
  // weak_from_this gives an expired pointer when no shared_ptr owns the component. Throwing here
  // reports that at the call, instead of starting a tween whose setter would do nothing.
  std::weak_ptr<Component> lifetime = component.weak_from_this();
  if (lifetime.expired())
    throw std::invalid_argument(std::string(what) + ": the component must belong to a scene object");
  // T{} is what a read yields once the component is gone. It can't reach a component, because the
  // setter drops its value in that case too.
  auto getter = [lifetime, get]() -> T {
    auto owner = lifetime.lock();
    return owner ? get(static_cast<C&>(*owner)) : T{};
  };
  // The lock keeps a strong reference for the length of the call, so a slider listener that
  // removes the component during SetValue can't free it under the setter. The cast is valid
  // because lifetime was taken from a C.
  auto setter = [lifetime, set](const T& value) {
    if (auto owner = lifetime.lock()) set(static_cast<C&>(*owner), value);
  };
  tween::Tween handle = tweens.To(getter, setter, end, duration);
  // The raw address identifies the target for Kill and Complete; the weak pointer beside it tells
  // whether that address still belongs to a living component.
  handle.SetTarget(&component, lifetime);
  return handle;
}

// Works for a type with a public color. Just the alpha is written, so red, green and blue can be
// changed by other code while the fade runs.
template <class G>
tween::Tween FadeColor(tween::TweenManager& tweens, G& graphic, float endAlpha, float duration) {
  return Drive<float>(
      tweens, graphic, "TweenFade", [](G& g) { return g.color.a; }, [](G& g, float a) { g.color.a = a; },
      endAlpha, duration);
}

}  // namespace

tween::Tween TweenFade(tween::TweenManager& tweens, Image& image, float endAlpha, float duration) {
  return FadeColor(tweens, image, endAlpha, duration);
}

tween::Tween TweenFade(tween::TweenManager& tweens, Text& text, float endAlpha, float duration) {
  return FadeColor(tweens, text, endAlpha, duration);
}

// A group has no colour to go through FadeColor with, so its own alpha field is driven directly.
tween::Tween TweenFade(tween::TweenManager& tweens, CanvasGroup& group, float endAlpha, float duration) {
  return Drive<float>(
      tweens, group, "TweenFade", [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float a) { g.alpha = a; }, endAlpha, duration);
}

tween::Tween TweenFillAmount(tween::TweenManager& tweens, Image& image, float endAmount, float duration) {
  return Drive<float>(
      tweens, image, "TweenFillAmount", [](Image& i) { return i.fillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); }, endAmount, duration);
}

tween::Tween TweenValue(tween::TweenManager& tweens, Slider& slider, float endValue, float duration) {
  return Drive<float>(
      tweens, slider, "TweenValue", [](Slider& s) { return s.value(); },
      [](Slider& s, float v) { s.SetValue(v); }, endValue, duration);
}

// The four sides travel as one Vector4, so a single tween moves them together and one Kill stops
// them all.
tween::Tween TweenPadding(tween::TweenManager& tweens, RectMask2D& mask, Vector4 endPadding, float duration) {
  return Drive<Vector4>(
      tweens, mask, "TweenPadding", [](RectMask2D& m) { return m.padding; },
      [](RectMask2D& m, const Vector4& p) { m.padding = p; }, endPadding, duration);
}

tween::Tween TweenFieldOfView(tween::TweenManager& tweens, VirtualCamera& camera, float endFieldOfView,
                              float duration) {
  return Drive<float>(
      tweens, camera, "TweenFieldOfView", [](VirtualCamera& c) { return c.fieldOfView; },
      [](VirtualCamera& c, float f) { c.fieldOfView = f; }, endFieldOfView, duration);
}

}  // namespace redline
