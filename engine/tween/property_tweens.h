#pragma once
// Internal: nodes that drive one value through a getter and a setter. The
// start value is read when the node first plays (after its delay, or when its
// sequence reaches it), never at creation.
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/node.h"

namespace redline::tween::detail {

template <class T>
class PropertyTween : public Node {
 public:
  PropertyTween(Getter<T> getter, Setter<T> setter, float duration)
      : Node(Kind::Property, duration), getter_(std::move(getter)), setter_(std::move(setter)) {}

 protected:
  // Value at eased progress `eased` of the loop that follows `increments`
  // completed incremental loops.
  virtual T ValueAt(float eased, int increments) const = 0;
  virtual void Capture(const T& start) = 0;

  void Startup() override { Capture(getter_()); }

  void Render(int loop, float loopPos, bool) override {
    if (LifetimeExpired()) {
      Kill();
      return;
    }
    const float duration = LoopDuration();
    float progress = duration > 0.0f ? loopPos / duration : 1.0f;
    if (config.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    const int increments = config.loopType == LoopType::Incremental ? loop : 0;
    setter_(ValueAt(Evaluate(config.ease, progress), increments));
  }

 private:
  Getter<T> getter_;
  Setter<T> setter_;
};

// float and vectors: straight interpolation; relative means end = start + by.
template <class T>
class LerpTween final : public PropertyTween<T> {
 public:
  LerpTween(Getter<T> getter, Setter<T> setter, T endOrBy, float duration)
      : PropertyTween<T>(std::move(getter), std::move(setter), duration), endOrBy_(endOrBy) {}

 private:
  void Capture(const T& start) override {
    start_ = start;
    end_ = this->config.relative ? start + endOrBy_ : endOrBy_;
  }
  T ValueAt(float eased, int increments) const override {
    const T offset = (end_ - start_) * static_cast<float>(increments);
    // a(1-e) + b*e is exact at both ends, unlike a + (b-a)e.
    return (start_ + offset) * (1.0f - eased) + (end_ + offset) * eased;
  }

  T endOrBy_;
  T start_{};
  T end_{};
};

// Rotations along the shorter arc; relative means end = start * by.
class SlerpTween final : public PropertyTween<Quaternion> {
 public:
  SlerpTween(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion endOrBy, float duration)
      : PropertyTween(std::move(getter), std::move(setter), duration), endOrBy_(endOrBy) {}

 private:
  void Capture(const Quaternion& start) override {
    start_ = start;
    end_ = config.relative ? start * endOrBy_ : endOrBy_;
  }
  Quaternion ValueAt(float eased, int increments) const override {
    Quaternion from = start_;
    const Quaternion step = glm::inverse(start_) * end_;
    for (int i = 0; i < increments; ++i) from = from * step;
    const Quaternion to = from * step;
    if (eased == 0.0f) return from;
    if (eased == 1.0f) return increments == 0 ? end_ : to;
    return glm::slerp(from, to, eased);
  }

  Quaternion endOrBy_;
  Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
  Quaternion end_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Turns by Euler angles (degrees) on top of the start rotation. Angles are
// interpolated, not orientations, so a turn by 240 degrees goes the long way.
class RotateByTween final : public PropertyTween<Quaternion> {
 public:
  RotateByTween(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 eulerDegrees, float duration)
      : PropertyTween(std::move(getter), std::move(setter), duration), by_(eulerDegrees) {}

 private:
  void Capture(const Quaternion& start) override { start_ = start; }
  Quaternion ValueAt(float eased, int increments) const override {
    const float turns = eased + static_cast<float>(increments);
    return start_ * Quaternion(glm::radians(by_ * turns));
  }

  Vector3 by_;
  Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Swings around the start value: `vibrato` oscillations per second, the
// amplitude shrinking linearly to zero, swings below the start scaled by
// `elasticity`. Ends exactly on the start value.
class PunchTween final : public PropertyTween<Vector3> {
 public:
  PunchTween(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato,
             float elasticity)
      : PropertyTween(std::move(getter), std::move(setter), duration),
        punch_(punch),
        vibrato_(vibrato),
        elasticity_(elasticity) {
    config.ease = Ease::Linear;
  }

 private:
  void Capture(const Vector3& start) override { start_ = start; }
  Vector3 ValueAt(float eased, int) const override {
    if (eased >= 1.0f || eased <= 0.0f) return start_;
    const float cycles = static_cast<float>(vibrato_) * LoopDuration();
    float wave = std::sin(2.0f * std::numbers::pi_v<float> * cycles * eased);
    if (wave < 0.0f) wave *= elasticity_;
    return start_ + punch_ * (wave * (1.0f - eased));
  }

  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 start_{0.0f};
};

}  // namespace redline::tween::detail
