/*
 * Builds a node from a curve and an access, appends it to the manager's list and returns a handle
 * to it.
 */
#pragma once
// TweenManager::Make: tweens over a typed access (see property_tweens.h).
#include <memory>
#include <utility>

#include "engine/core/small_blocks.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/tween_manager.h"

namespace redline::tween {

template <class Curve, class Access, class... CurveArgs>
Tween TweenManager::Make(const char* operation, Access access, float duration, CurveArgs&&... curveArgs) {
  // Negated so that NaN is refused along with negatives; zero passes.
  if (!(duration >= 0.0f)) detail::RefuseDuration(operation, duration);
  using NodeT = detail::PropertyTween<Curve, Access>;
  nodes_.push_back(std::allocate_shared<NodeT>(SmallBlockAllocator<NodeT>{}, std::move(access), duration,
                                               std::forward<CurveArgs>(curveArgs)...));
  // SequenceNode::Add goes through this pointer to have the manager release a node being nested.
  nodes_.back()->SetManager(this);
  return Tween(nodes_.back());
}

}  // namespace redline::tween
