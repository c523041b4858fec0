#include "render/ui/ui_sprite_atlas_mipmaps.h"

#include <cstddef>

namespace redline::render {

std::vector<std::uint8_t> HalveRgbaLayers(const std::uint8_t* pixels, int size, int layers) {
  const std::size_t half = std::size_t(size / 2);
  const std::size_t rowBytes = std::size_t(size) * 4;
  std::vector<std::uint8_t> halved(half * half * 4 * std::size_t(layers));
  std::uint8_t* out = halved.data();
  for (int layer = 0; layer < layers; ++layer) {
    const std::uint8_t* image = pixels + std::size_t(layer) * rowBytes * std::size_t(size);
    for (std::size_t y = 0; y < half; ++y) {
      const std::uint8_t* top = image + 2 * y * rowBytes;
      const std::uint8_t* bottom = top + rowBytes;
      for (std::size_t x = 0; x < half; ++x, top += 8, bottom += 8)
        for (int c = 0; c < 4; ++c)
          *out++ = std::uint8_t((unsigned(top[c]) + top[4 + c] + bottom[c] + bottom[4 + c] + 2) / 4);
    }
  }
  return halved;
}

std::vector<std::vector<std::uint8_t>> RgbaMipChain(const std::uint8_t* pixels, int size, int layers) {
  std::vector<std::vector<std::uint8_t>> levels;
  for (; size > 1; size /= 2) {
    levels.push_back(HalveRgbaLayers(levels.empty() ? pixels : levels.back().data(), size, layers));
  }
  return levels;
}

}  // namespace redline::render
