#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace redline {
namespace {

TEST(Log, LinesGoToTheFileAndToCaptures) {
  const testing::TempDir dir("redline-log");
  const auto file = dir.File("redline.log");
  log::SetConsole(false);
  log::SetFile(file);
  {
    log::Capture capture;
    log::Error("save file {}: {}", "/x/save.db", "file is not a database");
    log::Info("started");
    EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
    EXPECT_TRUE(capture.Contains("/x/save.db: file is not a database"));
  }
  log::SetFile({});
  log::SetConsole(true);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[error] save file /x/save.db: file is not a database\n[info] started\n");
}

}  // namespace
}  // namespace redline

#include "engine/core/event.h"

namespace redline {
namespace {

TEST(Event, ListenersRunInOrderAndMayChangeTheListDuringARaise) {
  Event<int> event;
  std::vector<int> seen;
  event += [&](int v) { seen.push_back(v); };
  event += [&](int v) {
    seen.push_back(v * 10);
    event.Clear();  // must not pull the list from under the raise
    event += [&](int w) { seen.push_back(w * 100); };
  };
  event += [&](int v) { seen.push_back(v * 1000); };
  event.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 1000}));
  seen.clear();
  event.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{200}));
}

}  // namespace
}  // namespace redline
