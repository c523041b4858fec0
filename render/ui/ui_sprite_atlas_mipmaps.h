#pragma once
// The mipmap chain of the sprite atlas, worked out on the CPU from the baked
// full-size layers: each level averages 2x2 texels of the one above (the
// texels are premultiplied, so a plain average is right). A software driver
// takes several times longer for the same with glGenerateMipmap.
#include <cstdint>
#include <vector>

namespace redline::render {

// `layers` square RGBA8 images of `size` (at least 2) texels, one after the
// other, halved to `size` / 2 rounded down, as GL sizes the next level (an
// odd size's last row and column are left out).
std::vector<std::uint8_t> HalveRgbaLayers(const std::uint8_t* pixels, int size, int layers);

// Every level below the full-size one down to 1x1, for `layers` images as above.
std::vector<std::vector<std::uint8_t>> RgbaMipChain(const std::uint8_t* pixels, int size, int layers);

}  // namespace redline::render
