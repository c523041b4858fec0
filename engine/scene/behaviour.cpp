/*
 * Turns a change of a behaviour's enabled flag into OnEnable or OnDisable, provided it has awoken
 * on an active object.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace redline {

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && IsAttached() && gameObject().activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!IsAttached() || destroyed_ || !gameObject().activeInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    // Set before the callback, so an OnEnable that disables the behaviour again still gets its
    // OnDisable.
    enabledCalled_ = true;
    gameObject().scene().QueueStart(*this);
    Scene::Guarded(gameObject().name(), [this] { OnEnable(); });
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    Scene::Guarded(gameObject().name(), [this] { OnDisable(); });
  }
}

}  // namespace redline
