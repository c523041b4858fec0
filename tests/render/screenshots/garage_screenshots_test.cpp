// Runs the game in its window through a scripted garage session and checks
// that what it saved are real pictures of the garage: not blank, and the
// RPM gauge and the bike look different at full rev than at idle.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/temp_dir.h"

namespace redline::testing {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};

  // Mean absolute difference per channel (0..255) with `other` over a box,
  // top-left origin.
  double DifferenceIn(const Picture& other, int x0, int y0, int x1, int y1) const {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) {
          const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c);
          sum += std::abs(int(pixels.get()[i]) - int(other.pixels.get()[i]));
        }
    return sum / (double(x1 - x0) * double(y1 - y0) * 3.0);
  }

  // Standard deviation of the brightness over the whole picture.
  double Contrast() const {
    double sum = 0.0, squares = 0.0;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count; ++i) {
      const stbi_uc* p = pixels.get() + i * 4;
      const double brightness = (p[0] + p[1] + p[2]) / 3.0;
      sum += brightness;
      squares += brightness * brightness;
    }
    const double mean = sum / double(count);
    return std::sqrt(std::max(0.0, squares / double(count) - mean * mean));
  }
};

Picture Load(const fs::path& file) {
  Picture picture;
  int channels = 0;
  picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4));
  return picture;
}

// One test, so that ctest's parallel runs never share the screenshots folder.
TEST(GarageScreenshots, AScriptedSessionLeavesRealPicturesOfTheGarage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the suite runs under xvfb-run in CI)";
  const fs::path folder = SCREENSHOT_DIR;
  fs::remove_all(folder);
  fs::create_directories(folder);
  TempDir data("redline-screens");
  const std::string command = "cd '" + folder.string() + "' && '" + REDLINE_BINARY + "' --script '" +
                              REDLINE_TEST_DATA_DIR + "/garage_session.rl' --data-dir '" +
                              data.path().string() + "' --seed 1 > session.out 2> session.err";
  const int status = std::system(command.c_str());
  std::ifstream errors(folder / "session.err");
  const std::string errorText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  if (errorText.find("no game window") != std::string::npos)
    GTEST_SKIP() << "the game could not open its window here: " << errorText;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the session failed; see " << (folder / "session.err").string();

  Picture shots[3];
  const char* names[3] = {"garage_idle.png", "garage_rev.png", "garage_release.png"};
  for (int i = 0; i < 3; ++i) {
    shots[i] = Load(folder / names[i]);
    ASSERT_TRUE(shots[i].pixels) << names[i] << " is missing or not a PNG";
    EXPECT_EQ(shots[i].width, 540) << names[i];
    EXPECT_EQ(shots[i].height, 960) << names[i];
    EXPECT_GT(shots[i].Contrast(), 20.0) << names[i] << " is nearly one flat colour";
  }
  const Picture& idle = shots[0];
  const Picture& rev = shots[1];
  ASSERT_EQ(idle.width, rev.width);
  ASSERT_EQ(idle.height, rev.height);
  // The gauge sits low in the middle of the screen, the bike in the upper
  // half above it (top-left origin).
  EXPECT_GT(idle.DifferenceIn(rev, 180, 630, 360, 800), 3.0) << "the RPM gauge region";
  EXPECT_GT(idle.DifferenceIn(rev, 60, 150, 480, 600), 1.0) << "the bike region";
}

}  // namespace
}  // namespace redline::testing
