#include "engine/core/resources.h"

#include <gtest/gtest.h>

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

TEST(ResourcesDefault, TheShippedAssetsAreFoundWithoutSetUp) {
  EXPECT_TRUE(resources::LoadText("GameSettings.json").has_value());
}

}  // namespace
}  // namespace redline
