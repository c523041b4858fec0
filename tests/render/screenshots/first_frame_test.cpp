// The first picture the game's window shows is the finished garage: a new
// player's first start, its buffer swaps caught by a preloaded library, the
// first against the eighth in the places of the labels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

namespace fs = std::filesystem;

struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // Mean absolute difference per channel (0..255) with `other` over a box, top-left origin.
  double DifferenceIn(const Frame& other, int x0, int y0, int x1, int y1) const {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) {
          const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c);
          sum += std::abs(int(rgb[i]) - int(other.rgb[i]));
        }
    return sum / (double(x1 - x0) * double(y1 - y0) * 3.0);
  }

  // Standard deviation of the brightness over the whole frame.
  double Contrast() const {
    double sum = 0.0, squares = 0.0;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count; ++i) {
      const double brightness = (rgb[i * 3] + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3.0;
      sum += brightness;
      squares += brightness * brightness;
    }
    const double mean = sum / double(count);
    return std::sqrt(std::max(0.0, squares / double(count) - mean * mean));
  }
};

// A binary PPM as the preloaded library writes it; an empty frame when missing.
Frame LoadPpm(const fs::path& file) {
  Frame frame;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> frame.width >> frame.height >> maxValue) || magic != "P6") return {};
  in.get();
  frame.rgb.resize(std::size_t(frame.width) * std::size_t(frame.height) * 3);
  if (!in.read(reinterpret_cast<char*>(frame.rgb.data()), std::streamsize(frame.rgb.size()))) return {};
  return frame;
}

// Where the garage's labels stand in the 540x960 window (top-left origin),
// away from what moves by itself (the bike, the gauge, the rev hint).
struct LabelRegion {
  const char* what;
  int x0, y0, x1, y1;
};
constexpr LabelRegion kLabels[] = {
    {"the 0-60 time", 140, 105, 400, 150},
    {"the wallet", 290, 235, 400, 275},
    {"the race badge", 155, 300, 385, 335},
    {"the race button", 25, 605, 135, 650},
    {"the speed readout", 365, 680, 505, 750},
    {"the first upgrade card", 10, 810, 175, 885},
    {"the second upgrade card", 187, 810, 352, 885},
    {"the third upgrade card", 365, 810, 530, 885},
};

// One test, so that ctest's parallel runs never share the capture folder.
TEST(FirstFrame, TheFirstFrameShownIsTheFinishedGarage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the suite runs under xvfb-run in CI)";
  const fs::path folder = SWAP_CAPTURE_DIR;
  fs::remove_all(folder);
  fs::create_directories(folder);
  TempDir data("redline-first-frame");
  // 1/60 s frames, unpaced. A sanitized game lets the library load before its runtime.
  const std::string command = "cd '" + folder.string() +
                              "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:verify_asan_link_order=0\" "
                              "SWAP_CAPTURE_AT=1,8 SWAP_CAPTURE_DIR='" +
                              folder.string() + "' LD_PRELOAD='" + SWAP_CAPTURE_PRELOAD + "' '" + REDLINE_BINARY +
                              "' --frames 12 --data-dir '" + data.path().string() +
                              "' --seed 1 > session.out 2> session.err";
  const int status = std::system(command.c_str());
  std::ifstream errors(folder / "session.err");
  const std::string errorText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  if (errorText.find("no game window") != std::string::npos)
    GTEST_SKIP() << "the game could not open its window here: " << errorText;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errorText;

  const Frame first = LoadPpm(folder / "swap_1.ppm");
  const Frame settled = LoadPpm(folder / "swap_8.ppm");
  ASSERT_FALSE(first.rgb.empty()) << "the first swap was not caught";
  ASSERT_FALSE(settled.rgb.empty()) << "the 8th swap was not caught";
  ASSERT_EQ(first.width, 540);
  ASSERT_EQ(first.height, 960);
  ASSERT_EQ(settled.width, first.width);
  ASSERT_EQ(settled.height, first.height);
  EXPECT_GT(first.Contrast(), 20.0) << "the first frame shown is nearly one flat colour";
  for (const LabelRegion& label : kLabels)
    EXPECT_LT(first.DifferenceIn(settled, label.x0, label.y0, label.x1, label.y1), 4.0)
        << label.what << " differs between the first frame shown and a settled one";
}

}  // namespace
}  // namespace redline::testing
