/*
 * Merges the left mouse button, touch and the space bar into one pointer press queued on Input.
 * Handle keeps a held flag for each source, and Press and Release use pointerHeld_ to queue one
 * down and one up however the sources overlap. The up is queued when the last source lets go.
 * While spacePress_ is set, moves update pointer_ but are not queued, so the press stays at its
 * spot.
 */
#include "render/platform/sdl_input.h"

#include <SDL.h>

#include "engine/core/input.h"

namespace redline::render {
namespace {

// Flips y: in a 540x960 window with a 1080x1920 drawable, (100, 100) becomes (200, 1720). An empty
// window size falls back to a scale of 1.
Vector2 ToPixels(float x, float y, Vector2 windowSize, Vector2 drawableSize) {
  const Vector2 scale =
      windowSize.x > 0.0f && windowSize.y > 0.0f ? drawableSize / windowSize : Vector2(1.0f);
  return {x * scale.x, drawableSize.y - y * scale.y};
}

}  // namespace

std::optional<Vector2> FreePointerSpot(const Input& input, Vector2 preferred, Vector2 screenSize) {
  if (!input.IsPointerOverUIAt(preferred)) return preferred;
  // Fractions of the screen, top first: the bike stands in the upper half.
  constexpr Vector2 kCandidates[] = {{0.5f, 0.7f}, {0.5f, 0.8f}, {0.25f, 0.6f}, {0.75f, 0.6f}, {0.5f, 0.5f}};
  for (Vector2 fraction : kCandidates) {
    const Vector2 spot = fraction * screenSize;
    if (!input.IsPointerOverUIAt(spot)) return spot;
  }
  return std::nullopt;
}

void SdlInput::Press(Input& input, Vector2 position) {
  // A second source joining a held press queues nothing.
  if (pointerHeld_) return;
  pointerHeld_ = true;
  input.QueuePointerDown(position);
}

void SdlInput::Release(Input& input, Vector2 position) {
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  input.QueuePointerUp(position);
}

bool SdlInput::Handle(const SDL_Event& event, Input& input, Vector2 windowSize, Vector2 drawableSize) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      pointer_ = ToPixels(float(event.motion.x), float(event.motion.y), windowSize, drawableSize);
      if (!spacePress_) input.QueuePointerMove(pointer_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events too; their synthetic mouse copies are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      pointer_ = ToPixels(float(event.button.x), float(event.button.y), windowSize, drawableSize);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Drops an event that changes nothing, such as a release whose press never came here.
      if (down == mouseHeld_) return true;
      mouseHeld_ = down;
      if (down) Press(input, pointer_);
      if (!down && !touchHeld_ && !spacePress_) Release(input, pointer_);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so they scale straight to the
      // drawable.
      pointer_ = {event.tfinger.x * drawableSize.x, (1.0f - event.tfinger.y) * drawableSize.y};
      if (event.type == SDL_FINGERMOTION) {
        if (!spacePress_) input.QueuePointerMove(pointer_);
        return true;
      }
      const bool down = event.type == SDL_FINGERDOWN;
      if (down == touchHeld_) return true;
      touchHeld_ = down;
      if (down) Press(input, pointer_);
      if (!down && !mouseHeld_ && !spacePress_) Release(input, pointer_);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Key repeats of the space bar count as handled but change nothing; other keys are reported
      // as not handled.
      if (event.key.keysym.sym != SDLK_SPACE || event.key.repeat) return event.key.keysym.sym == SDLK_SPACE;
      const bool down = event.type == SDL_KEYDOWN;
      if (down == spaceHeld_) return true;
      spaceHeld_ = down;
      if (down && pointerHeld_) {
        spacePress_ = pointer_;  // holds the press the mouse or a finger made
      } else if (down) {
        // With no free spot this stays empty: nothing is pressed and moves keep flowing.
        spacePress_ = FreePointerSpot(input, pointer_, drawableSize);
        if (spacePress_) Press(input, *spacePress_);
      }
      if (!down) {
        // Released where the space bar pressed, so this must read spacePress_ before the reset. If
        // the mouse or a finger is still down, the press lives on and its moves are queued again.
        if (!mouseHeld_ && !touchHeld_) Release(input, spacePress_.value_or(pointer_));
        spacePress_.reset();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace redline::render
