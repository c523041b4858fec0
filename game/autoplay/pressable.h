#pragma once
// What a finger can press: a button active in the hierarchy, interactable,
// and the topmost thing that takes the pointer at its centre (not under an
// advert or another screen). The demo player presses nothing else.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace redline {
class Button;
class Scene;
}  // namespace redline

namespace redline::autoplay {

// The button named `name` a tap at its centre would click, or nullptr.
Button* PressableButton(Scene& scene, std::string_view name);

// True when a tap at the centre of `button` lands on it, not on something
// drawn above it.
bool TopmostAtCentre(const Scene& scene, const Button& button);

// True when a press at `point` lands on no widget that takes the pointer,
// so it revs the bike instead of pressing a button.
bool IsOverEmptyScreen(const Scene& scene, Vector2 point);

// The spot the demo player revs at: the screen's top-left corner, one pixel
// in, as the automation's `press` does.
Vector2 RevPoint(Vector2 screenSize);

}  // namespace redline::autoplay
