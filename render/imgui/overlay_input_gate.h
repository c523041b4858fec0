#pragma once
// Which of SDL's input events reach the game while an overlay (ImGui) is
// drawn over it. A press the overlay takes never reaches the game, so a
// press on the overlay does not rev the bike or click a button under it;
// a release always goes where its press went, so one ending a press the
// game got reaches the game even over the overlay and the game's pointer
// or key is never left held. Moves always pass: they press nothing.
#include <optional>
#include <set>

#include "engine/core/math.h"
#include "render/imgui/window_area.h"

union SDL_Event;

namespace redline::render {

// What the overlay takes at the moment an event arrives.
struct OverlayFocus {
  bool wantsPointer = false;   // it hovers or drags one of its windows
  bool wantsKeyboard = false;  // one of its text fields is being edited
  // Where its window lies (window units), if one is shown: a press there
  // is the overlay's even before the overlay has seen the pointer arrive
  // (a touch lands without moving there first).
  std::optional<WindowArea> area;

  bool TakesPointerAt(Vector2 point) const { return wantsPointer || (area && area->Contains(point)); }
};

class OverlayInputGate {
 public:
  // Whether `event` goes on to the game; `windowSize` (window units) places touches.
  bool PassesToGame(const SDL_Event& event, const OverlayFocus& focus, Vector2 windowSize);

 private:
  // The presses the game received and has not yet seen released.
  std::set<int> gameMouseButtons_;
  std::set<long long> gameFingers_;
  std::set<int> gameKeys_;
};

}  // namespace redline::render
