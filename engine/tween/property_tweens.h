#pragma once
// Internal: nodes that drive one value. A node is a curve (how the value
// moves from its start) over an access (how the value is read and written):
// a getter and setter pair, or a typed access for hot paths that cannot
// afford two std::function calls per step. The start value is read when the
// node first plays (after its delay, or when its sequence reaches it), never
// at creation.
//
// An access is a small copyable type with `T Get() const` and
// `void Set(const T&) const`.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/node.h"

namespace redline::tween::detail {

template <class T>
struct FunctionAccess {
  Getter<T> getter;
  Setter<T> setter;
  T Get() const { return getter(); }
  void Set(const T& value) const { setter(value); }
};

// The node of one curve over one access. Curves provide `Capture(start,
// relative)` and `ValueAt(eased, increments, loopDuration)`; a curve with a
// `kDefaultEase` replaces the node's default ease.
template <class Curve, class Access>
class PropertyTween final : public Node {
 public:
  template <class... CurveArgs>
  PropertyTween(Access access, float duration, CurveArgs&&... curveArgs)
      : Node(Kind::Property, duration),
        access_(std::move(access)),
        curve_(std::forward<CurveArgs>(curveArgs)...) {
    if constexpr (requires { Curve::kDefaultEase; }) config.ease = Curve::kDefaultEase;
  }

 private:
  void Startup() override { curve_.Capture(access_.Get(), config.relative); }

  void Render(int loop, float loopPos, bool) override {
    if (LifetimeExpired()) {
      Kill();
      return;
    }
    const float duration = LoopDuration();
    float progress = duration > 0.0f ? loopPos / duration : 1.0f;
    if (config.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    const int increments = config.loopType == LoopType::Incremental ? loop : 0;
    access_.Set(curve_.ValueAt(Evaluate(config.ease, progress), increments, duration));
  }

  Access access_;
  Curve curve_;
};

// float and vectors: straight interpolation; relative means end = start + by.
template <class T>
class LerpCurve {
 public:
  explicit LerpCurve(T endOrBy) : endOrBy_(endOrBy) {}
  void Capture(const T& start, bool relative) {
    start_ = start;
    end_ = relative ? start + endOrBy_ : endOrBy_;
  }
  T ValueAt(float eased, int increments, float) const {
    const T offset = (end_ - start_) * static_cast<float>(increments);
    // a(1-e) + b*e is exact at both ends, unlike a + (b-a)e.
    return (start_ + offset) * (1.0f - eased) + (end_ + offset) * eased;
  }

 private:
  T endOrBy_;
  T start_{};
  T end_{};
};

// Rotations along the shorter arc; relative means end = start * by.
class SlerpCurve {
 public:
  explicit SlerpCurve(Quaternion endOrBy) : endOrBy_(endOrBy) {}
  void Capture(const Quaternion& start, bool relative) {
    start_ = start;
    end_ = relative ? start * endOrBy_ : endOrBy_;
  }
  Quaternion ValueAt(float eased, int increments, float) const {
    Quaternion from = start_;
    const Quaternion step = glm::inverse(start_) * end_;
    for (int i = 0; i < increments; ++i) from = from * step;
    const Quaternion to = from * step;
    if (eased == 0.0f) return from;
    if (eased == 1.0f) return increments == 0 ? end_ : to;
    return glm::slerp(from, to, eased);
  }

 private:
  Quaternion endOrBy_;
  Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
  Quaternion end_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Turns by Euler angles (degrees) on top of the start rotation. Angles are
// interpolated, not orientations, so a turn by 240 degrees goes the long way.
class RotateByCurve {
 public:
  explicit RotateByCurve(Vector3 eulerDegrees) : by_(eulerDegrees) {}
  void Capture(const Quaternion& start, bool) { start_ = start; }
  Quaternion ValueAt(float eased, int increments, float) const {
    const float turns = eased + static_cast<float>(increments);
    return start_ * Quaternion(glm::radians(by_ * turns));
  }

 private:
  Vector3 by_;
  Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Swings around the start value: `vibrato` oscillations per second, the
// amplitude shrinking linearly to zero, swings below the start scaled by
// `elasticity`. Ends exactly on the start value.
// Throw std::invalid_argument naming the TweenManager operation.
[[noreturn]] void RefuseDuration(const char* operation, float duration);
// Throws std::invalid_argument unless vibrato >= 1 and elasticity is in 0..1.
void CheckPunch(int vibrato, float elasticity);

class PunchCurve {
 public:
  static constexpr Ease kDefaultEase = Ease::Linear;

  PunchCurve(Vector3 punch, int vibrato, float elasticity)
      : punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {
    CheckPunch(vibrato, elasticity);
  }
  void Capture(const Vector3& start, bool) { start_ = start; }
  Vector3 ValueAt(float eased, int, float loopDuration) const {
    if (eased >= 1.0f || eased <= 0.0f) return start_;
    const float cycles = static_cast<float>(vibrato_) * loopDuration;
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * cycles * eased);
    if (wave < 0.0f) wave *= elasticity_;
    return start_ + punch_ * (wave * (1.0f - eased));
  }

 private:
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 start_{0.0f};
};

}  // namespace redline::tween::detail
