#pragma once
// The sprite atlas's pictures, drawn on the CPU (ui_sprite_raster.h) on worker
// threads with their mipmap levels, so a window can start the bake before it
// opens and its GL context and the first frame only upload the result. Each
// pixel is a pure function of its shape, so the result is the same however
// the work falls to the threads.
#include <cstdint>
#include <future>
#include <vector>

namespace redline::render {

struct UiSpriteImages {
  int cellSize = 0;
  int layers = 0;  // one per shape from 1 to kLastUiShape: layer = shape id - 1
  // levels[0] is full size, each next one half as wide; every level holds
  // all layers one after the other, premultiplied RGBA8, bottom row first.
  std::vector<std::vector<std::uint8_t>> levels;
};

// Draws every layer and its mip chain of `cellSize` (a power of two) on
// `threads` threads, the calling one among them.
UiSpriteImages BakeUiSprites(int cellSize, int threads);

// A bake running in the background from Start until Take.
class UiSpriteBake {
 public:
  // Starts the bake on a few threads of their own.
  static UiSpriteBake Start(int cellSize = 256);
  // Waits for the bake and hands over its pictures; once only.
  UiSpriteImages Take();

 private:
  explicit UiSpriteBake(std::future<UiSpriteImages> result) : result_(std::move(result)) {}
  std::future<UiSpriteImages> result_;
};

}  // namespace redline::render
