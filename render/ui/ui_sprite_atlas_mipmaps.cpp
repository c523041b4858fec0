/*
 * Shrinks a tightly packed RGBA8 image to half its side, reading two source rows per row written.
 */
#include "render/ui/ui_sprite_atlas_mipmaps.h"

#include <cstddef>

namespace redline::render {

void HalveRgba(const std::uint8_t* image, int size, std::uint8_t* out) {
  const std::size_t half = std::size_t(size / 2);
  const std::size_t rowBytes = std::size_t(size) * 4;
  for (std::size_t y = 0; y < half; ++y) {
    const std::uint8_t* top = image + 2 * y * rowBytes;
    const std::uint8_t* bottom = top + rowBytes;
    // Each step passes two 4-byte texels; the + 2 rounds to nearest, so 1, 2, 2, 2 gives 2, not 1.
    for (std::size_t x = 0; x < half; ++x, top += 8, bottom += 8)
      for (int c = 0; c < 4; ++c)
        *out++ = std::uint8_t((unsigned(top[c]) + top[4 + c] + bottom[c] + bottom[4 + c] + 2) / 4);
  }
}

}  // namespace redline::render
