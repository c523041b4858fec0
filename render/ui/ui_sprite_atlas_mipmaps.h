#pragma once
// The mipmap levels of the sprite atlas, worked out on the CPU: each level
// averages 2x2 texels of the one above (the texels are premultiplied, so a
// plain average is right). A software driver takes several times longer for
// the same with glGenerateMipmap.
#include <cstdint>

namespace redline::render {

// One square RGBA8 image of `size` (at least 2) texels halved into `out`, of
// `size` / 2 rounded down texels a side, as GL sizes the next level (an odd
// size's last row and column are left out).
void HalveRgba(const std::uint8_t* image, int size, std::uint8_t* out);

}  // namespace redline::render
