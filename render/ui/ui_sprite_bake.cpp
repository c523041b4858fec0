#include "render/ui/ui_sprite_bake.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <system_error>
#include <thread>

#include "render/ui/ui_sprite_atlas_mipmaps.h"
#include "render/ui/ui_sprite_raster.h"
#include "render/ui/ui_sprite_shapes.h"

namespace redline::render {
namespace {

// Each layer is cut into bands of rows so the threads share out the costly
// shapes (the bikes) too; whoever draws a layer's last band makes its mipmaps.
constexpr int kBandsPerLayer = 8;
// Enough to draw the atlas well within the time a window takes to open
// (some 20 ms on four threads of a CI machine, 55 on one); one core
// is left to the window's own opening.
constexpr unsigned kBakeThreads = 4;

struct BakeWork {
  UiSpriteImages images;
  std::atomic<int> next{0};
  std::unique_ptr<std::atomic<int>[]> bandsLeft;

  std::uint8_t* Layer(std::size_t level, int layer, int size) {
    return images.levels[level].data() + std::size_t(layer) * std::size_t(size) * std::size_t(size) * 4;
  }

  void MakeMipmaps(int layer) {
    int size = images.cellSize;
    for (std::size_t level = 1; level < images.levels.size(); ++level, size /= 2)
      HalveRgba(Layer(level - 1, layer, size), size, Layer(level, layer, size / 2));
  }

  void Run() {
    const int cell = images.cellSize;
    const int rowsPerBand = (cell + kBandsPerLayer - 1) / kBandsPerLayer;
    for (int item; (item = next.fetch_add(1)) < images.layers * kBandsPerLayer;) {
      const int layer = item / kBandsPerLayer, band = item % kBandsPerLayer;
      const int first = std::min(band * rowsPerBand, cell), end = std::min(first + rowsPerBand, cell);
      RasteriseSpriteRows(UiShape(layer + 1), cell, first, end,
                          Layer(0, layer, cell) + std::size_t(first) * std::size_t(cell) * 4);
      if (bandsLeft[std::size_t(layer)].fetch_sub(1) == 1) MakeMipmaps(layer);
    }
  }
};

}  // namespace

UiSpriteImages BakeUiSprites(int cellSize, int threads) {
  BakeWork work;
  work.images.cellSize = cellSize;
  work.images.layers = int(kLastUiShape);
  for (int size = cellSize; size >= 1; size /= 2)
    work.images.levels.emplace_back(std::size_t(size) * std::size_t(size) * 4 * std::size_t(work.images.layers));
  work.bandsLeft = std::make_unique<std::atomic<int>[]>(std::size_t(work.images.layers));
  for (int layer = 0; layer < work.images.layers; ++layer) work.bandsLeft[std::size_t(layer)] = kBandsPerLayer;
  std::vector<std::thread> helpers;
  try {
    for (int i = 1; i < threads; ++i) helpers.emplace_back([&work] { work.Run(); });
  } catch (const std::system_error&) {
    // Fewer helpers than asked for: the ones there are, and this thread, share the work.
  }
  work.Run();
  for (std::thread& helper : helpers) helper.join();
  return std::move(work.images);
}

UiSpriteBake UiSpriteBake::Start(int cellSize) {
  const unsigned cores = std::thread::hardware_concurrency();
  const int threads = int(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kBakeThreads));
  return UiSpriteBake(std::async(std::launch::async, BakeUiSprites, cellSize, threads));
}

UiSpriteImages UiSpriteBake::Take() { return result_.get(); }

}  // namespace redline::render
