#pragma once
// Surface look of a mesh: a value, so assigning one copies it.
#include <string>

#include "engine/core/math.h"

namespace redline {

struct Material {
  std::string name;
  Color color = kWhite;
  float shininess = 0.5f;  // 0 matte .. 1 glossy

  bool operator==(const Material&) const = default;
};

}  // namespace redline
