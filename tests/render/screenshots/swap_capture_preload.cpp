// Preloaded into the game by the first-frame test: before each of the buffer
// swaps listed in SWAP_CAPTURE_AT (e.g. "1,30"), writes what is about to be
// shown as SWAP_CAPTURE_DIR/swap_N.ppm, then swaps as the game asked.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
using ReadBufferFn = void (*)(unsigned);
using PixelStoreFn = void (*)(unsigned, int);
constexpr unsigned kBack = 0x0405, kRgb = 0x1907, kUnsignedByte = 0x1401, kPackAlignment = 0x0D05;

int swaps = 0;

bool Wanted(int swap) {
  const char* list = std::getenv("SWAP_CAPTURE_AT");
  if (list == nullptr) return false;
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ','))
    if (std::atoi(item.c_str()) == swap) return true;
  return false;
}

void Capture(SDL_Window* window, int swap) {
  const char* folder = std::getenv("SWAP_CAPTURE_DIR");
  if (folder == nullptr) return;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  auto readPixels = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
  auto readBuffer = reinterpret_cast<ReadBufferFn>(SDL_GL_GetProcAddress("glReadBuffer"));
  auto pixelStore = reinterpret_cast<PixelStoreFn>(SDL_GL_GetProcAddress("glPixelStorei"));
  if (!readPixels || !readBuffer || !pixelStore || width <= 0 || height <= 0) return;
  std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3);
  pixelStore(kPackAlignment, 1);
  readBuffer(kBack);
  readPixels(0, 0, width, height, kRgb, kUnsignedByte, pixels.data());
  const std::string file = std::string(folder) + "/swap_" + std::to_string(swap) + ".ppm";
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    // GL's rows run bottom up; the file's top down.
    for (int y = height - 1; y >= 0; --y)
      std::fwrite(pixels.data() + std::size_t(y) * std::size_t(width) * 3, 1, std::size_t(width) * 3, out);
    std::fclose(out);
  }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using SwapFn = void (*)(SDL_Window*);
  static const auto swap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  ++swaps;
  if (Wanted(swaps)) Capture(window, swaps);
  swap(window);
}
