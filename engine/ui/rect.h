#pragma once
// An axis-aligned rectangle, min corner bottom-left.
#include <algorithm>

#include "engine/core/math.h"

namespace redline {

struct Rect {
  Vector2 min{0.0f};
  Vector2 max{0.0f};

  // Either corner order; the result always has min <= max.
  static Rect FromCorners(Vector2 a, Vector2 b) { return {glm::min(a, b), glm::max(a, b)}; }

  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Edges count as inside, so a point on a shared border hits both neighbours.
  bool Contains(Vector2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  // Empty (max < min on an axis) when the two do not overlap.
  Rect Intersect(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
};

}  // namespace redline
