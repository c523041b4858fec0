#pragma once
// Receives pointer drags that start on its object (or a child graphic).
// A drag begins once the held pointer has moved dragThreshold pixels from
// where it went down; deltas are in screen pixels. On release the click (if
// any) is decided before onEndDrag, so a control made non-interactable for
// the drag does not click.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace redline {

class Draggable : public BehaviourOf<Draggable> {
 public:
  float dragThreshold = 10.0f;
  Event<> onBeginDrag;
  Event<Vector2> onDrag;
  Event<> onEndDrag;
};

}  // namespace redline
