#include "render/imgui/overlay_input_gate.h"

#include <SDL.h>

namespace redline::render {
namespace {

// A release passes only when the game holds its press, which it then lets go.
template <class Key>
bool EndsGamePress(std::set<Key>& held, Key key) {
  return held.erase(key) > 0;
}

// A press passes unless the overlay takes it; the game then holds it.
template <class Key>
bool StartsGamePress(std::set<Key>& held, Key key, bool overlayTakes) {
  if (overlayTakes) return false;
  held.insert(key);
  return true;
}

}  // namespace

bool OverlayInputGate::PassesToGame(const SDL_Event& event, const OverlayFocus& focus, Vector2 windowSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      return StartsGamePress(gameMouseButtons_, int(event.button.button),
                             focus.TakesPointerAt({float(event.button.x), float(event.button.y)}));
    case SDL_MOUSEBUTTONUP:
      return EndsGamePress(gameMouseButtons_, int(event.button.button));
    case SDL_FINGERDOWN:
      return StartsGamePress(gameFingers_, static_cast<long long>(event.tfinger.fingerId),
                             focus.TakesPointerAt({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y}));
    case SDL_FINGERUP:
      return EndsGamePress(gameFingers_, static_cast<long long>(event.tfinger.fingerId));
    case SDL_KEYDOWN: {
      const int key = int(event.key.keysym.sym);
      // A repeat of a key the game holds is the game's, whatever the overlay wants now.
      if (gameKeys_.contains(key)) return true;
      return StartsGamePress(gameKeys_, key, focus.wantsKeyboard);
    }
    case SDL_KEYUP:
      return EndsGamePress(gameKeys_, int(event.key.keysym.sym));
    case SDL_MOUSEWHEEL:
      return !focus.wantsPointer;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return !focus.wantsKeyboard;
    default:
      return true;
  }
}

}  // namespace redline::render
