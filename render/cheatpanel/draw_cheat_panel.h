#pragma once
// Draws the debug overlay's panel (CheatsManager::Panel()) as one ImGui
// window, "Cheats", laid over the panel root's screen rectangle, while the
// panel is open. The window only reads the widgets' engine components and,
// when the player uses a control, calls the operation a script would (a
// button's Click, a slider's SetValue, ...), so the panel behaves the same
// whichever draws it. Call between ImGui's NewFrame and Render.
#include <optional>

#include "engine/core/math.h"
#include "render/imgui/window_area.h"

namespace redline::render {

struct CheatPanelScreen {
  Vector2 drawableSize{0.0f};          // pixels the frame is drawn into
  Vector2 pixelsPerWindowUnit{1.0f};   // drawable size over window size
};

// Where the window was drawn (window units), or nullopt when no panel is open.
std::optional<WindowArea> DrawCheatPanel(const CheatPanelScreen& screen);

}  // namespace redline::render
