#include "engine/runtime/scene_tweens.h"

#include "engine/runtime/engine.h"
#include "engine/tween/access_tweens.h"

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

// Typed accesses to the transform's values: no std::function pair per
// tween, as effects tween thousands of transforms at once.
struct LocalPosition {
  Transform* t;
  Vector3 Get() const { return t->localPosition; }
  void Set(const Vector3& v) const { t->localPosition = v; }
};
struct WorldPosition {
  Transform* t;
  Vector3 Get() const { return t->position(); }
  void Set(const Vector3& v) const { t->SetPosition(v); }
};
struct LocalRotation {
  Transform* t;
  Quaternion Get() const { return t->localRotation; }
  void Set(const Quaternion& q) const { t->localRotation = q; }
};
struct LocalScale {
  Transform* t;
  Vector3 Get() const { return t->localScale; }
  void Set(const Vector3& v) const { t->localScale = v; }
};

template <class T>
using LerpCurve = tween::detail::LerpCurve<T>;

}  // namespace

tween::Tween DOMove(Transform& t, Vector3 end, float duration) {
  return Targeted(Tweens().Make<LerpCurve<Vector3>>("To", WorldPosition{&t}, duration, end), t);
}

tween::Tween DOLocalMove(Transform& t, Vector3 end, float duration) {
  return Targeted(Tweens().Make<LerpCurve<Vector3>>("To", LocalPosition{&t}, duration, end), t);
}

tween::Tween DOLocalRotateBy(Transform& t, Vector3 euler, float duration) {
  return Targeted(Tweens().Make<tween::detail::RotateByCurve>("RotateBy", LocalRotation{&t}, duration, euler), t);
}

tween::Tween DOLocalRotate(Transform& t, Quaternion end, float duration) {
  return Targeted(Tweens().Make<tween::detail::SlerpCurve>("To", LocalRotation{&t}, duration, end), t);
}

tween::Tween DOScale(Transform& t, Vector3 end, float duration) {
  return Targeted(Tweens().Make<LerpCurve<Vector3>>("To", LocalScale{&t}, duration, end), t);
}

tween::Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Targeted(
      Tweens().Make<tween::detail::PunchCurve>("Punch", LocalScale{&t}, duration, punch, vibrato, elasticity), t);
}

int DOKill(Transform& t, bool complete) {
  return Tweens().Kill(&t, complete);
}
int DOComplete(Transform& t) {
  return Tweens().Complete(&t);
}

}  // namespace redline
