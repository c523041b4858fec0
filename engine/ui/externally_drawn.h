#pragma once
// Marks a UI subtree that another pass draws (the debug panel, drawn as an
// immediate-mode window over the frame): the UI pass skips it, while its
// graphics still catch the pointer, so a press on it never reaches what
// lies under it.
#include "engine/scene/component.h"

namespace redline {

class ExternallyDrawn : public ComponentOf<ExternallyDrawn> {};

}  // namespace redline
