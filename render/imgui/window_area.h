#pragma once
// A rectangle in window units with the origin at the window's top-left
// corner, y down: how SDL's mouse and ImGui place things.
#include "engine/core/math.h"

namespace redline::render {

struct WindowArea {
  Vector2 topLeft{0.0f};
  Vector2 size{0.0f};

  // Edges count as inside.
  bool Contains(Vector2 point) const {
    return point.x >= topLeft.x && point.y >= topLeft.y && point.x <= topLeft.x + size.x &&
           point.y <= topLeft.y + size.y;
  }
};

}  // namespace redline::render
