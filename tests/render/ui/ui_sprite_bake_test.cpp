#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/ui/ui_sprite_atlas_mipmaps.h"
#include "render/ui/ui_sprite_bake.h"
#include "render/ui/ui_sprite_raster.h"
#include "render/ui/ui_sprite_shapes.h"

namespace redline::render {
namespace {

constexpr int kCell = 256;

struct Texel {
  int r, g, b, a;
};

// One texel of `shape` drawn into a square of kCell, by column and row from
// the bottom left.
Texel At(UiShape shape, int column, int row) {
  std::vector<std::uint8_t> line(std::size_t(kCell) * 4);
  RasteriseSpriteRows(shape, kCell, row, row + 1, line.data());
  const std::uint8_t* texel = line.data() + std::size_t(column) * 4;
  return {texel[0], texel[1], texel[2], texel[3]};
}

// Coverage and shading where the shapes' geometry says what they must be:
// inside, outside, on an antialiased edge.
TEST(UiSpriteRaster, ShapesCoverWhatTheirGeometrySays) {
  struct Case {
    const char* what;
    UiShape shape;
    int column, row;
    int minAlpha, maxAlpha;
  };
  const Case cases[] = {
      {"rounded: centre", UiShape::kRounded, 128, 128, 255, 255},
      {"rounded: the corner is cut", UiShape::kRounded, 0, 0, 0, 0},
      {"rounded: the middle of an edge reaches the border", UiShape::kRounded, 128, 0, 255, 255},
      {"circle: centre", UiShape::kCircle, 128, 128, 255, 255},
      {"circle: corner", UiShape::kCircle, 2, 2, 0, 0},
      // The circle of radius 128 crosses this pixel's middle diagonally.
      {"circle: antialiased rim", UiShape::kCircle, 128 + 90, 128 + 90, 1, 254},
      {"ring: hollow", UiShape::kRing, 128, 128, 0, 0},
      {"ring: on the band", UiShape::kRing, 127, 248, 255, 255},
      {"shadow: dense in the middle", UiShape::kShadow, 128, 128, 210, 220},
      {"shadow: gone at the corner", UiShape::kShadow, 0, 0, 0, 0},
      {"gradient: clear at the foot", UiShape::kGradient, 50, 0, 0, 1},
      {"gradient: half way up", UiShape::kGradient, 50, 127, 126, 128},
      {"gradient: opaque at the top", UiShape::kGradient, 50, 255, 254, 255},
  };
  for (const Case& c : cases) {
    const Texel texel = At(c.shape, c.column, c.row);
    EXPECT_GE(texel.a, c.minAlpha) << c.what;
    EXPECT_LE(texel.a, c.maxAlpha) << c.what;
  }
  // The shadow is black; a panel is lighter in the middle than at its rim.
  const Texel shadow = At(UiShape::kShadow, 128, 128);
  EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0);
  EXPECT_EQ(At(UiShape::kPanel, 128, 128).r, 255);
  const Texel rim = At(UiShape::kPanel, 128, 1);
  EXPECT_EQ(rim.a, 255);
  EXPECT_NEAR(rim.r, 0.78 * 255, 3);
}

// Every layer is premultiplied (no channel above its alpha), and the full
// bake is the same drawn on one thread or several.
TEST(UiSpriteBake, IsPremultipliedAndTheSameOnAnyNumberOfThreads) {
  const UiSpriteImages one = BakeUiSprites(64, 1);
  const UiSpriteImages many = BakeUiSprites(64, 5);
  EXPECT_EQ(one.levels, many.levels);
  ASSERT_EQ(one.layers, int(kLastUiShape));
  EXPECT_EQ(one.cellSize, 64);
  ASSERT_EQ(one.levels.size(), 7u) << "64 down to 1";
  const std::vector<std::uint8_t>& full = one.levels[0];
  for (std::size_t texel = 0; texel < full.size(); texel += 4)
    for (int c = 0; c < 3; ++c) ASSERT_LE(full[texel + std::size_t(c)], full[texel + 3]) << "texel " << texel / 4;
  // Each layer is its shape, one after the other.
  std::vector<std::uint8_t> layer(64 * 64 * 4);
  for (int shape = 1; shape <= int(kLastUiShape); ++shape) {
    RasteriseSpriteRows(UiShape(shape), 64, 0, 64, layer.data());
    EXPECT_TRUE(std::equal(layer.begin(), layer.end(), full.begin() + std::ptrdiff_t((shape - 1) * 64 * 64 * 4)))
        << "shape " << shape;
  }
}

// Every smaller level averages 2x2 texels of the one above, layer by layer.
TEST(UiSpriteBake, EachMipLevelHalvesTheOneAbove) {
  const UiSpriteImages images = BakeUiSprites(16, 3);
  int size = 16;
  for (std::size_t level = 1; level < images.levels.size(); ++level, size /= 2) {
    const std::size_t above = std::size_t(size) * std::size_t(size) * 4, below = above / 4;
    ASSERT_EQ(images.levels[level].size(), below * std::size_t(images.layers));
    std::vector<std::uint8_t> halved(below);
    for (int layer = 0; layer < images.layers; ++layer) {
      HalveRgba(images.levels[level - 1].data() + above * std::size_t(layer), size, halved.data());
      EXPECT_TRUE(std::equal(halved.begin(), halved.end(),
                             images.levels[level].begin() + std::ptrdiff_t(below * std::size_t(layer))))
          << "level " << level << " layer " << layer;
    }
  }
}

TEST(UiSpriteAtlasMipmaps, HalvingAveragesAndRoundsEachChannel) {
  // A 2x2 image: the one texel below is the rounded mean of each channel.
  const std::uint8_t image[16] = {0, 10, 255, 1, 1, 10, 255, 2, 2, 10, 0, 2, 2, 11, 0, 2};
  std::uint8_t out[4] = {};
  HalveRgba(image, 2, out);
  EXPECT_EQ(out[0], 1);    // 5 / 4 = 1.25
  EXPECT_EQ(out[1], 10);   // 41 / 4 = 10.25
  EXPECT_EQ(out[2], 128);  // 510 / 4 = 127.5 rounds up
  EXPECT_EQ(out[3], 2);    // 7 / 4 = 1.75
}

}  // namespace
}  // namespace redline::render
