/*
 * Flips a bottom-up RGBA8 picture and writes it through stb_image_write, turning failures into
 * RenderError.
 */
#include "render/platform/png_file.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

#include "render/gl/render_error.h"

namespace redline::render {

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
  // Multiplied as size_t so large sizes do not overflow int; bytes beyond the picture are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4)
    throw RenderError("screenshot " + file.string() + ": no picture to write");
  const std::size_t stride = std::size_t(width) * 4;
  std::vector<std::uint8_t> topFirst(stride * std::size_t(height));
  // With height 3, rows 0, 1, 2 come from 2, 1, 0.
  for (int row = 0; row < height; ++row)
    std::memcpy(topFirst.data() + stride * std::size_t(row),
                rgba.data() + stride * std::size_t(height - 1 - row), stride);
  // Cleared so that an older error is not reported as this one's cause.
  errno = 0;
  if (stbi_write_png(file.c_str(), width, height, 4, topFirst.data(), int(stride)) == 0)
    throw RenderError("screenshot " + file.string() + ": cannot write the file" +
                      (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

}  // namespace redline::render
