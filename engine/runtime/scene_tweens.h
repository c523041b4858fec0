#pragma once
// Tween shortcuts for transforms. Each tween has the transform as its target
// (so Kill/Complete by target reach it) and stops quietly when the object is
// destroyed. They use the running engine's tween manager.
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace redline {

tween::Tween DOMove(Transform& transform, Vector3 endWorld, float duration);
tween::Tween DOLocalMove(Transform& transform, Vector3 endLocal, float duration);
// Turns by Euler angles (degrees) on top of the current local rotation.
tween::Tween DOLocalRotateBy(Transform& transform, Vector3 eulerDegrees, float duration);
tween::Tween DOLocalRotate(Transform& transform, Quaternion endLocal, float duration);
tween::Tween DOScale(Transform& transform, Vector3 endScale, float duration);
tween::Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

// Kill/Complete the tweens that target this transform.
int DOKill(Transform& transform, bool complete = false);
int DOComplete(Transform& transform);

}  // namespace redline
