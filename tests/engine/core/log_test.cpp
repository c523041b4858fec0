#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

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
  // Detaching the file comes before reading it back, so the comparison below sees the finished
  // text.
  log::SetFile({});
  log::SetConsole(true);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[error] save file /x/save.db: file is not a database\n[info] started\n");
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A value read from a file or the network (a remote A/B test id, an ad unit)
// logged as it is must neither forge a line of its own nor reach the
// terminal as an escape sequence.
TEST(Log, ControlCharactersInAMessageAreWrittenAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"exp-1\n[error] forged", "exp-1\\n[error] forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "31m",
       "csi\\u009b31m"},
      {"caf\xc3\xa9 \xe2\x96\xb6 back\\slash",
       "caf\xc3\xa9 \xe2\x96\xb6 back\\slash"},  // printable text stays
  };
  const testing::TempDir dir("redline-log");
  const auto file = dir.File("redline.log");
  log::SetConsole(false);
  log::SetFile(file);
  std::string expected;
  {
    log::Capture capture;
    for (const auto& [raw, escaped] : cases) {
      log::Info("id {}", raw);
      EXPECT_EQ(capture.Lines().back().second, "id " + escaped);
      expected += "[info] id " + escaped + "\n";
    }
  }
  log::SetFile({});
  log::SetConsole(true);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), expected) << "one line per message in the file";
}

TEST(Log, FileIsRotatedToOneOldFileAtItsSize) {
  const testing::TempDir dir("redline-log");
  const auto file = dir.File("redline.log");
  const auto old = dir.File("redline.log.1");
  constexpr std::uintmax_t kCap = 200;
  log::SetConsole(false);
  // A file already over the size from an earlier run is rotated at once.
  { std::ofstream(file) << std::string(300, 'o') << '\n'; }
  ASSERT_TRUE(log::SetFile(file, kCap));
  EXPECT_EQ(std::filesystem::file_size(old), 301u);
  // The loop writes over 1,500 bytes against a cap of 200, so it forces several rotations. The
  // 301-byte old file must be replaced on the way, or the size check on it below would fail.
  for (int i = 0; i < 100; ++i) log::Info("line {:03}", i);  // 15 bytes each
  log::SetFile({});
  log::SetConsole(true);

  EXPECT_LE(std::filesystem::file_size(file), kCap);
  EXPECT_LE(std::filesystem::file_size(old), kCap);
  EXPECT_FALSE(std::filesystem::exists(dir.File("redline.log.2")));
  const std::string newest = ReadText(file);
  EXPECT_NE(newest.find("[info] line 099\n"), std::string::npos) << newest;
  // Lines stay whole: both files start with one and end with a line break.
  for (const std::string& text : {ReadText(old), newest}) {
    EXPECT_EQ(text.rfind("[info] line ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
  }
}

// What may stand where the log file goes and is no file at all, or points
// somewhere else: a link planted in the data directory would aim the game's
// writes at a file of the attacker's choosing.
TEST(Log, SomethingOtherThanAFileIsRefusedWithoutBlockingAndStderrGoesOn) {
  const testing::TempDir dir("redline-log");
  const auto fifo = dir.File("fifo.log");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto zero = dir.File("zero.log");
  std::filesystem::create_symlink("/dev/zero", zero);
  const auto folder = dir.File("folder.log");
  std::filesystem::create_directory(folder);
  const auto victim = dir.File("victim.txt");
  { std::ofstream(victim) << "keep\n"; }
  const auto linked = dir.File("linked.log");
  std::filesystem::create_symlink(victim, linked);
  const auto dangling = dir.File("dangling.log");
  std::filesystem::create_symlink(dir.File("not-yet.txt"), dangling);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {fifo, "not a regular file"},
      {zero, "symbolic link"},
      {folder, "not a regular file"},
      {linked, "symbolic link"},
      {dangling, "symbolic link"},
  };
  for (const auto& [target, cause] : cases) {
    SCOPED_TRACE(target.string());
    log::SetConsole(false);
    log::Capture capture;
    EXPECT_FALSE(log::SetFile(target));
    log::Info("still logging");
    log::SetFile({});
    log::SetConsole(true);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_NE(capture.Lines()[0].second.find(target.string()), std::string::npos);
    EXPECT_NE(capture.Lines()[0].second.find(cause), std::string::npos) << capture.Lines()[0].second;
    EXPECT_EQ(capture.Lines()[1].second, "still logging");
  }
  EXPECT_EQ(ReadText(victim), "keep\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("not-yet.txt")));
}

TEST(Log, ANewLogFileIsPrivateWhateverTheUmask) {
  const testing::TempDir dir("redline-log");
  const auto file = dir.File("redline.log");
  const mode_t previous = umask(0);
  log::SetConsole(false);
  EXPECT_TRUE(log::SetFile(file));
  log::SetFile({});
  log::SetConsole(true);
  umask(previous);
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace redline

#include "engine/core/event.h"

namespace redline {
namespace {

// Raise(1) still reaches the third listener after the second has cleared the list, but not the one
// added meanwhile, giving 1, 10, 1000. Raise(2) finds only the added one: 2 * 100 = 200.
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

namespace redline {
namespace {

TEST(Event, RemoveDetachesOnlyTheListenerItsIdNames) {
  Event<int> event;
  std::vector<int> seen;
  const ListenerId first = event.Add([&](int v) { seen.push_back(v); });
  event.Add([&](int v) { seen.push_back(v * 10); });
  EXPECT_TRUE(event.Remove(first));
  // A spent id must not match the listener that remains, which still turns 3 into 30 below.
  EXPECT_FALSE(event.Remove(first));  // already gone
  event.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{30}));
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace redline
