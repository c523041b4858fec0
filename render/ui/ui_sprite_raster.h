#pragma once
// The procedural sprite shapes drawn on the CPU: signed distances in pixels,
// so every edge gets one pixel of antialiasing. Pure functions of the shape
// and the pixel, so the result is the same on every thread and every run.
#include <cstdint>

#include "engine/core/math.h"
#include "render/ui/ui_sprite_shapes.h"

namespace redline::render {

// The shape's colour at `uv` (0..1 over the sprite rect, origin bottom-left)
// of a sprite rect of `size` pixels: rgb multiplies the tint, a is the
// coverage. Shapes outside 1..kLastUiShape are opaque white.
Vector4 SpriteTexel(UiShape shape, Vector2 uv, Vector2 size);

// Rows [firstRow, endRow) of `shape` drawn into a square of `size` pixels as
// premultiplied white RGBA8, bottom row first (as GL stores a texture):
// `out` points at the first pixel of row `firstRow`.
void RasteriseSpriteRows(UiShape shape, int size, int firstRow, int endRow, std::uint8_t* out);

}  // namespace redline::render
