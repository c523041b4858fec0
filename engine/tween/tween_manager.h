#pragma once
// Creates tweens and drives them. One manager serves the whole game; the
// frame loop calls Update(UpdateType::Fixed, ...) in each fixed step and
// Update(UpdateType::Normal, ...) once per frame.
//
// Tweens go through a getter and a setter, so scene-object shortcuts are thin
// wrappers: give them SetTarget(object, lifetime) so Kill/Complete by target
// finds them and a destroyed object stops them quietly.
//
// Tweens created during an Update (by a callback) first move in the next
// Update of their type; their start value is read then.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace redline::tween {

namespace detail {
class SequenceNode;
}

class TweenManager {
 public:
  TweenManager();
  // Drops every tween without running callbacks.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances the top-level tweens of `type` by dt seconds (dt >= 0).
  void Update(UpdateType type, float dt);

  // From the getter's value at start to `end` (or start + end, SetRelative).
  Tween To(Getter<float> getter, Setter<float> setter, float end, float duration);
  Tween To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration);
  Tween To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration);
  Tween To(Getter<Vector4> getter, Setter<Vector4> setter, Vector4 end, float duration);  // also Color
  // Along the shorter arc (slerp); relative means end = start * end.
  Tween To(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion end, float duration);
  // Turns by Euler angles in degrees on top of the start rotation (always
  // relative); angles beyond 180 degrees turn the long way.
  Tween RotateBy(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 eulerDegrees, float duration);
  // Oscillates around the start value by up to `punch`, `vibrato` times per
  // second, decaying to end exactly on the start value. elasticity 0..1: how
  // far it swings back past the start. Linear ease unless set otherwise.
  Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato = 10,
              float elasticity = 1.0f);
  // An empty sequence; a sequence's ease is Linear unless set.
  tween::Sequence Sequence();
  // Calls `callback` once after `delay` seconds.
  Tween DelayedCall(float delay, std::function<void()> callback);

  // A tween of a curve (detail::LerpCurve<T>, SlerpCurve, RotateByCurve,
  // PunchCurve) over a typed access instead of a getter and setter: for the
  // engine's own shortcuts, which effects make by the thousand. Defined in
  // access_tweens.h.
  template <class Curve, class Access, class... CurveArgs>
  Tween Make(const char* operation, Access access, float duration, CurveArgs&&... curveArgs);

  // By target: only top-level tweens and sequences whose SetTarget id is
  // `target`. A tween inside a sequence belongs to the sequence and is left
  // alone; give the sequence the target to reach it. Return how many tweens
  // were killed or completed.
  int Kill(const void* target, bool complete = false);
  // Endless tweens are left running and not counted (see Handle::Complete).
  int Complete(const void* target, bool withCallbacks = true);
  void KillAll();
  // Top-level tweens and sequences that are alive.
  int ActiveCount() const;
  // Room for `count` top-level tweens, with its memory already written to.
  void Reserve(std::size_t count);

 private:
  friend class detail::SequenceNode;
  friend class detail::Node;
  // A node of the list was killed: the next Compact has work to do.
  void NoteKilled() { holdsDead_ = true; }
  template <class NodeT, class... Args>
  const std::shared_ptr<detail::Node>& Add(Args&&... args);
  // Ownership of a node being nested in a sequence. A node made just before
  // (the usual case) leaves the list at once, so Update and Compact never
  // visit it; otherwise Compact drops it later.
  std::shared_ptr<detail::Node> ReleaseForNesting(detail::Node& node);
  template <class T>
  Tween LerpTo(Getter<T> getter, Setter<T> setter, T end, float duration);
  // Drops dead and nested nodes from the top-level list (not during Update).
  void Compact();

  std::vector<std::shared_ptr<detail::Node>> nodes_;
  bool updating_ = false;
  // Whether the list may hold killed or nested nodes; Compact skips the
  // walk over every live tween when it does not.
  bool holdsDead_ = false;
};

}  // namespace redline::tween
