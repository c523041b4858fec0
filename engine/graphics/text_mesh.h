#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace redline {

// Text drawn in the 3D scene at the object's transform.
class TextMesh : public ComponentOf<TextMesh> {
 public:
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  Color color = kWhite;
  float characterSize = 1.0f;  // world units per character height
  Anchor anchor = Anchor::MiddleCenter;
  bool enabled = true;
};

}  // namespace redline
