/*
 * Writes small RGBA images into a temporary directory and checks that the rows come out the right
 * way up and that failures arrive as RenderError.
 */
#include "render/platform/png_file.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "render/gl/render_error.h"
#include "tests/support/temp_dir.h"

namespace redline::render {
namespace {

// glReadPixels hands the bottom row first; a PNG starts at the top.
TEST(WritePng, WritesTheTopRowFirst) {
  testing::TempDir dir;
  const std::vector<std::uint8_t> bottomFirst = {
      255, 0, 0,   255, 255, 0, 0,   255,  // bottom row: red
      0,   0, 255, 255, 0,   0, 255, 255,  // top row: blue
  };
  const auto file = dir.path() / "shot.png";
  WritePng(file, 2, 2, bottomFirst);
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  // A row is 2 pixels of 4 bytes, so index 2 is the blue of the first row's first pixel and index
  // 8 the red of the second row's.
  EXPECT_EQ(pixels[2], 255) << "the first row read back is the top one (blue)";
  EXPECT_EQ(pixels[8], 255) << "the last row read back is the bottom one (red)";
  stbi_image_free(pixels);
}

TEST(WritePng, AnUnwritablePathNamesTheFile) {
  testing::TempDir dir;
  // The parent folder is never created, so the file cannot be opened.
  const auto file = dir.path() / "missing-folder" / "shot.png";
  try {
    WritePng(file, 1, 1, {0, 0, 0, 255});
    FAIL() << "expected an error";
  } catch (const RenderError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
}

TEST(WritePng, TooFewPixelsIsAnError) {
  testing::TempDir dir;
  // A 4x4 RGBA image needs 64 bytes; only 4 are given.
  EXPECT_THROW(WritePng(dir.path() / "shot.png", 4, 4, {0, 0, 0, 255}), RenderError);
}

}  // namespace
}  // namespace redline::render
