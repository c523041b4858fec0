// The redline executable under conditions no script can set up: a file size
// limit that makes the save file's writes fail mid-session (as a full disk
// does), a data directory another process already holds, a umask that would
// open the save to every user, and a log file planted as a symbolic link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_directory_lock.h"
#include "tests/support/temp_dir.h"

namespace redline::app {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Runs redline with `args`; with `fileSizeLimit`, no file of the run may grow
// past that many bytes (writes beyond fail with EFBIG, as on a full disk).
Outcome RunRedline(const testing::TempDir& dir, const std::vector<std::string>& args,
                   std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  const auto outFile = dir.File("stdout.txt");
  const auto errFile = dir.File("stderr.txt");
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(100);
    if (fileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);  // kept across exec: a write past the limit fails instead of killing
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(101);
    }
    std::vector<char*> argv{const_cast<char*>(REDLINE_EXE)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(REDLINE_EXE, argv.data());
    _exit(102);
  }
  int waitStatus = 0;
  waitpid(child, &waitStatus, 0);
  Outcome outcome;
  outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  outcome.out = ReadText(outFile);
  outcome.err = ReadText(errFile);
  return outcome;
}

TEST(RedlineProcess, SaveFailingMidSessionIsLoggedOnceAndEndsAScriptWithStatus3) {
  testing::TempDir dir("redline-process");
  const auto data = dir.File("data");
  const auto script = dir.File("revs.rl");
  {
    // Every release saves the wallet: far more commits than the limit lets
    // the save file's journal take.
    std::ofstream lines(script);
    lines << "frames 3\n";
    for (int i = 0; i < 40; ++i) lines << "hold 0.2\nframes 1\n";
    lines << "print money\n";
  }
  // Room for the store's shared-memory index (32 KiB) and a few journal pages.
  constexpr rlim_t kFileSizeLimit = 40'000;
  const Outcome outcome = RunRedline(
      dir, {"--headless", "--data-dir", data.string(), "--script", script.string()}, kFileSizeLimit);

  EXPECT_EQ(outcome.status, 3) << outcome.err;
  EXPECT_EQ(CountOf(outcome.err, "[Store] progress is not being saved"), 1) << outcome.err;
  EXPECT_NE(outcome.err.find((data / "save.db").string()), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("stopped: "), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out.find("money ="), std::string::npos) << "the script stops at the failed save";
}

TEST(RedlineProcess, SecondGameOnTheSameDataDirectoryRefusesToStart) {
  testing::TempDir dir("redline-process");
  const auto data = dir.File("data");
  std::filesystem::create_directories(data);
  // This test process plays the first game.
  const auto held = DataDirectoryLock::Acquire(data);
  const Outcome outcome = RunRedline(dir, {"--headless", "--data-dir", data.string(), "--frames", "1"});

  EXPECT_EQ(outcome.status, 3) << outcome.err;
  EXPECT_NE(outcome.err.find("already running on the data directory " + data.string()), std::string::npos)
      << outcome.err;
  EXPECT_FALSE(std::filesystem::exists(data / "save.db")) << "the second game touched the save";
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Under umask 000 the folders made and the files left are the player's alone.
TEST(RedlineProcess, TheDataDirectoryAndItsFilesArePrivateWhateverTheUmask) {
  testing::TempDir dir("redline-process");
  const auto data = dir.File("share") / "redline";
  const mode_t previous = umask(0);
  const Outcome outcome = RunRedline(dir, {"--headless", "--data-dir", data.string(), "--frames", "3"});
  umask(previous);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ModeOf(data), 0700u);
  EXPECT_EQ(ModeOf(data.parent_path()), 0700u);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(ModeOf(entry.path()), 0600u);
    ++files;
  }
  EXPECT_GE(files, 3) << "the save, the log and the lock";
}

TEST(RedlineProcess, ALogPlantedAsASymbolicLinkIsNotFollowed) {
  testing::TempDir dir("redline-process");
  const auto data = dir.File("data");
  std::filesystem::create_directories(data);
  const auto victim = dir.File("victim.txt");
  { std::ofstream(victim) << "keep\n"; }
  std::filesystem::create_symlink(victim, data / "redline.log");
  const Outcome outcome = RunRedline(dir, {"--headless", "--data-dir", data.string(), "--frames", "3"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(ReadText(victim), "keep\n");
  EXPECT_NE(outcome.err.find("cannot write the log to \"" + (data / "redline.log").string() +
                             "\": it is a symbolic link"),
            std::string::npos)
      << outcome.err;
}

TEST(DataDirectoryLock, IsHeldUntilItsHolderGoes) {
  testing::TempDir dir("redline-lock");
  auto first = DataDirectoryLock::Acquire(dir.path());
  try {
    DataDirectoryLock::Acquire(dir.path());
    FAIL() << "a second holder got the lock";
  } catch (const DataDirectoryLockError& error) {
    EXPECT_NE(std::string(error.what()).find(dir.path().string()), std::string::npos) << error.what();
  }
  first.reset();
  EXPECT_NO_THROW(DataDirectoryLock::Acquire(dir.path()));
}

}  // namespace
}  // namespace redline::app
