/*
 * Checks how asset files are found and read: first below a root set by hand, then by the search
 * that picks a root when none is set. The root and the environment variable belong to the whole
 * process, so each test that changes one puts it back before the next runs. The search itself is
 * tested through a function that takes its candidate folders as arguments, which lets a temporary
 * directory play the part of an installation.
 */
#include "engine/core/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace redline {
namespace {

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path();
    std::filesystem::create_directories(root_ / "Resources/CorvoGames");
    std::ofstream(root_ / "Resources/CorvoGames/keys.json") << "{\"a\":1}";
    resources::SetRoot(root_);
  }
  // An empty path drops the override, so later tests get the normal lookup and not a folder that
  // is about to be deleted.
  void TearDown() override { resources::SetRoot({}); }
  testing::TempDir dir_{"redline-assets"};
  std::filesystem::path root_;
};

TEST_F(Resources, LoadsByPathBelowTheRoot) {
  EXPECT_EQ(resources::PathOf("Resources/CorvoGames/keys.json"), root_ / "Resources/CorvoGames/keys.json");
  EXPECT_EQ(resources::LoadText("Resources/CorvoGames/keys.json"), std::optional<std::string>("{\"a\":1}"));
}

TEST_F(Resources, AMissingFileNamesItsPathAndTheCause) {
  std::string error;
  EXPECT_FALSE(resources::LoadText("Resources/missing.json", &error));
  EXPECT_NE(error.find((root_ / "Resources/missing.json").string()), std::string::npos);
  EXPECT_NE(error.find("No such file"), std::string::npos);
}

// A fake install: <prefix>/bin holds the executable, and which assets
// folders exist is up to each case.
TEST(ResourcesRoot, LooksInTheEnvironmentBesideTheExecutableInstalledThenTheSourceTree) {
  testing::TempDir dir("redline-layout");
  const auto prefix = dir.path();
  const auto bin = prefix / "bin";
  const auto beside = bin / "assets";
  // Paths compare by their text, so the resolved root must come out in this form, without a
  // "bin/.." left in it.
  const auto installed = prefix / "share/redline/assets";
  const auto source = prefix / "src/assets";  // never created: the tree is gone
  // Never created either, yet expected as a result: a folder named by the environment is taken
  // without checking that it exists.
  const auto fromEnv = prefix / "env-assets";
  const struct {
    const char* name;
    bool besideExists, installedExists;
    std::filesystem::path environment, executableDir, expected;
  } cases[] = {
      {"installed", false, true, {}, bin, installed},
      {"beside wins over installed", true, true, {}, bin, beside},
      {"environment wins over both", true, true, fromEnv, bin, fromEnv},
      {"nothing found: the source tree", false, false, {}, bin, source},
      {"no executable folder: the source tree", false, true, {}, {}, source},
  };
  for (const auto& test : cases) {
    // Clears the folders of the previous case, which would otherwise still be found. This deletes
    // the temporary directory itself; the next line makes it again along with bin.
    std::filesystem::remove_all(prefix);
    std::filesystem::create_directories(bin);
    if (test.besideExists) std::filesystem::create_directories(beside);
    if (test.installedExists) std::filesystem::create_directories(installed);
    EXPECT_EQ(resources::ResolveRoot({test.environment, test.executableDir, source}), test.expected)
        << test.name;
  }
}

TEST(ResourcesRoot, AFileWhereTheInstalledFolderShouldBeIsPassedOver) {
  testing::TempDir dir("redline-layout");
  std::filesystem::create_directories(dir.path() / "bin");
  std::filesystem::create_directories(dir.path() / "share/redline");
  std::ofstream(dir.path() / "share/redline/assets") << "not a folder";
  EXPECT_EQ(resources::ResolveRoot({{}, dir.path() / "bin", "/src/assets"}), "/src/assets");
}

TEST(ResourcesRoot, TheEnvironmentVariableOverridesTheProcesssLookup) {
  testing::TempDir dir("redline-env-assets");
  ASSERT_EQ(setenv("REDLINE_ASSETS", dir.path().c_str(), 1), 0);
  // Read while the variable is set, and compared only after it is unset, so a failed comparison
  // cannot leak the setting into other tests.
  const auto root = resources::Root();
  unsetenv("REDLINE_ASSETS");
  EXPECT_EQ(root, dir.path());
}

// Relies on no override and no environment variable being left behind by the tests above.
TEST(ResourcesDefault, TheShippedAssetsAreFoundWithoutSetUp) {
  EXPECT_TRUE(resources::LoadText("GameSettings.json").has_value());
}

}  // namespace
}  // namespace redline
