#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/graphics/text_anchor.h"
#include "engine/scene/component.h"

namespace redline {

// Text drawn in the 3D scene at the object's transform.
class TextMesh : public ComponentOf<TextMesh> {
 public:
  std::string text;
  Color color = kWhite;
  float characterSize = 1.0f;  // world units per character height
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool enabled = true;
};

}  // namespace redline
