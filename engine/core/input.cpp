#include "engine/core/input.h"

namespace redline {

void Input::QueuePointerDown(Vector2 p) {
  queue_.push_back({Queued::Down, p});
}
void Input::QueuePointerUp(Vector2 p) {
  queue_.push_back({Queued::Up, p});
}
void Input::QueuePointerMove(Vector2 p) {
  queue_.push_back({Queued::Move, p});
}

void Input::BeginFrame() {
  down_ = up_ = false;
  // One press and one release per frame at most, as a finger gives; a
  // press and release queued together land in two successive frames.
  std::size_t used = 0;
  for (; used < queue_.size(); ++used) {
    const Queued& event = queue_[used];
    if (event.kind == Queued::Move) {
      position_ = event.position;
    } else if (event.kind == Queued::Down) {
      if (down_ || up_) break;
      position_ = event.position;
      if (!held_) down_ = held_ = true;
    } else {
      if (down_ || up_) break;
      position_ = event.position;
      if (held_) {
        up_ = true;
        held_ = false;
      }
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + long(used));
}

}  // namespace redline
