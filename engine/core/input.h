#pragma once
// Primary pointer state for one frame. Platform code (or a script) queues
// pointer events; the frame loop applies them at the start of the next frame.
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace redline {

class Input {
 public:
  // Queued from outside the frame, applied by BeginFrame().
  void QueuePointerDown(Vector2 screenPosition);
  void QueuePointerUp(Vector2 screenPosition);
  void QueuePointerMove(Vector2 screenPosition);

  void BeginFrame();
  // Whether queued events wait for a later frame (one press and one release land a frame).
  bool HasQueuedEvents() const { return !queue_.empty(); }

  bool GetMouseButtonDown() const { return down_; }    // went down this frame
  bool GetMouseButtonUp() const { return up_; }        // went up this frame
  bool GetMouseButton() const { return held_; }        // held
  Vector2 mousePosition() const { return position_; }  // pixels, origin bottom-left
  int touchCount() const { return held_ || down_ ? 1 : 0; }

  // Whether the pointer is over a UI object that catches rays. The UI layer
  // installs the test; without one nothing is over UI.
  bool IsPointerOverUI() const { return IsPointerOverUIAt(position_); }
  // The same test at any point of the screen.
  bool IsPointerOverUIAt(Vector2 screenPosition) const { return overUi_ ? overUi_(screenPosition) : false; }
  void SetUiHitTest(std::function<bool(Vector2)> test) { overUi_ = std::move(test); }

  Vector2 screenSize{540.0f, 960.0f};
  float dpi = 160.0f;
  // The screen is a handheld device's own (a phone's or a tablet's), not a
  // window the player sizes on a desktop.
  bool handheld = false;

 private:
  struct Queued {
    enum Kind { Down, Up, Move } kind;
    Vector2 position;
  };
  std::vector<Queued> queue_;
  bool down_ = false, up_ = false, held_ = false;
  Vector2 position_{0.0f};
  std::function<bool(Vector2)> overUi_;
};

}  // namespace redline
