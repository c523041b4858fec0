/*
 * Builds a blink as a sequence of four alpha tweens, each reading and writing the label's colour
 * through a weak handle.
 */
#include "game/driving/text_mesh_blink.h"

#include <memory>
#include <stdexcept>

#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

namespace redline {
namespace {

constexpr float kFadeSeconds = 0.4f;

// Holds the label weakly: the blink may outlive it, and then stops quietly.
tween::Tween FadeAlpha(tween::TweenManager& tweens, TextMesh& text, float endAlpha) {
  std::weak_ptr<Component> lifetime = text.weak_from_this();
  // The handle is empty when no shared_ptr owns the label; without this check the getter and
  // setter would do nothing and the blink would fail silently.
  if (lifetime.expired())
    throw std::invalid_argument("BlinkTextMesh: the label must belong to a scene object");
  auto getter = [lifetime]() {
    auto owner = lifetime.lock();
    return owner ? static_cast<TextMesh&>(*owner).color.a : 0.0f;
  };
  auto setter = [lifetime](const float& alpha) {
    if (auto owner = lifetime.lock()) static_cast<TextMesh&>(*owner).color.a = alpha;
  };
  tween::Tween fade = tweens.To(getter, setter, endAlpha, kFadeSeconds);
  fade.SetTarget(&text, lifetime);
  return fade;
}

}  // namespace

void BlinkTextMesh(TextMesh& text) {
  tween::TweenManager& tweens = Engine::Instance().tweens();
  tween::Sequence blink = tweens.Sequence();
  // Ending on 1 leaves the label opaque whatever alpha it began with; the whole blink takes 4 *
  // 0.4 = 1.6 s.
  for (float alpha : {0.0f, 1.0f, 0.0f, 1.0f}) blink.Append(FadeAlpha(tweens, text, alpha));
  blink.SetTarget(&text, text.weak_from_this());
}

}  // namespace redline
