#pragma once
// Surface look of a mesh: a value, so assigning one copies it.
#include <string>

#include "engine/core/math.h"

namespace redline {

struct Material {
  // A procedural surface detail the renderer adds over the colour.
  enum class Pattern {
    None,
    Rust,     // blotchy brown corrosion, dull: worn parts
    Chrome,   // bright reflective sheen: polished, fitted parts
    Checker,  // tiles (floors)
    Stripes,  // hazard stripes
  };

  std::string name;
  Color color = kWhite;
  float shininess = 0.5f;  // 0 matte .. 1 glossy
  Pattern pattern = Pattern::None;
  float patternScale = 1.0f;  // pattern cells per world unit
  bool unlit = false;         // drawn at its colour, without lighting (lamps, screens)

  bool operator==(const Material&) const = default;
};

}  // namespace redline
