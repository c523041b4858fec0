#pragma once
// A picture by name, as the renderer looks it up; the size is optional
// (without one the picture stretches over its image's rectangle).
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace redline {

struct Sprite {
  std::string name;
  std::optional<Vector2> size;

  bool IsEmpty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace redline
