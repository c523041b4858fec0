#include "engine/runtime/scene_tweens.h"

#include "engine/runtime/engine.h"

namespace redline {
namespace {

tween::TweenManager& Tweens() {
  return Engine::Instance().tweens();
}

// The transform's object owns it; the tween expires with the object. Taken
// from the object directly: that is the same lifetime as transform.ref()
// without the lock and the extra reference counts.
std::weak_ptr<const void> Lifetime(Transform& transform) {
  return transform.gameObject().weak_from_this();
}

template <class T>
T Targeted(T tween, Transform& transform) {
  tween.SetTarget(&transform, Lifetime(transform));
  return tween;
}

}  // namespace

tween::Tween DOMove(Transform& t, Vector3 end, float duration) {
  return Targeted(
      Tweens().To([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end, duration), t);
}

tween::Tween DOLocalMove(Transform& t, Vector3 end, float duration) {
  return Targeted(
      Tweens().To([&t] { return t.localPosition; }, [&t](Vector3 v) { t.localPosition = v; }, end, duration),
      t);
}

tween::Tween DOLocalRotateBy(Transform& t, Vector3 euler, float duration) {
  return Targeted(Tweens().RotateBy([&t] { return t.localRotation; },
                                    [&t](Quaternion q) { t.localRotation = q; }, euler, duration),
                  t);
}

tween::Tween DOLocalRotate(Transform& t, Quaternion end, float duration) {
  return Targeted(Tweens().To([&t] { return t.localRotation; }, [&t](Quaternion q) { t.localRotation = q; },
                              end, duration),
                  t);
}

tween::Tween DOScale(Transform& t, Vector3 end, float duration) {
  return Targeted(
      Tweens().To([&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, end, duration), t);
}

tween::Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Targeted(Tweens().Punch([&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, punch,
                                 duration, vibrato, elasticity),
                  t);
}

int DOKill(Transform& t, bool complete) {
  return Tweens().Kill(&t, complete);
}
int DOComplete(Transform& t) {
  return Tweens().Complete(&t);
}

}  // namespace redline
