#pragma once
// Where the panel's ImGui window goes: the panel root's screen rectangle
// (drawable pixels, origin bottom-left, as the UI lays out) in ImGui's
// window units (origin top-left, y down).
#include "engine/ui/rect.h"
#include "render/imgui/window_area.h"

namespace redline::render {

// `pixelsPerWindowUnit` is the drawable size over the window size (2 on a
// 2x high-DPI screen); a zero or negative ratio counts as 1.
WindowArea ScreenRectToWindowArea(const Rect& screenRect, Vector2 drawableSize, Vector2 pixelsPerWindowUnit);

}  // namespace redline::render
