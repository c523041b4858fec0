#pragma once
// A UI text label. Line breaks in `text` are kept as they are.
#include <string>

#include "engine/graphics/text_anchor.h"
#include "engine/ui/graphic.h"

namespace redline {

class Text : public GraphicOf<Text> {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace redline
