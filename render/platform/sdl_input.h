#pragma once
// SDL's mouse, touch and keyboard events as the engine's primary pointer.
// Positions become drawable pixels with the origin at the bottom-left, as
// the UI lays out. The space bar revs like a held finger: it presses the
// pointer at a spot over no UI (the mouse's when that is free), so it never
// clicks a button, and releases it when the key comes up. A pointer press
// and the space bar together release only when both are up. When every
// place is over UI (an advert covers the screen) the space bar does nothing.
#include <optional>

#include "engine/core/math.h"

union SDL_Event;

namespace redline {
class Input;
}

namespace redline::render {

class SdlInput {
 public:
  // Feeds one event to `input`; `windowSize` and `drawableSize` convert
  // window units to pixels. Returns true when the event was an input event.
  bool Handle(const SDL_Event& event, Input& input, Vector2 windowSize, Vector2 drawableSize);

 private:
  void Press(Input& input, Vector2 position);
  void Release(Input& input, Vector2 position);

  Vector2 pointer_{0.0f};     // last known pointer position, pixels, origin bottom-left
  bool pointerHeld_ = false;  // a press was queued and not yet released
  bool mouseHeld_ = false;
  bool touchHeld_ = false;
  bool spaceHeld_ = false;
  std::optional<Vector2> spacePress_;  // where the space bar pressed, if it did
};

// A point of the screen over no UI object for the space bar to press at:
// `preferred` when it is free, else the first free one of a few places over
// the 3D scene, else none.
std::optional<Vector2> FreePointerSpot(const Input& input, Vector2 preferred, Vector2 screenSize);

}  // namespace redline::render
