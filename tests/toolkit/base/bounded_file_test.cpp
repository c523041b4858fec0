/*
 * Checks that a file is read whole, byte for byte, if it is regular and within the limit, and is
 * otherwise refused with an error that carries the path and the cause.
 */
#include "toolkit/base/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace redline::toolkit {
namespace {

// Returns the cause of the refusal, after checking that the full message starts with the path. A
// file that could be read fails the test and yields an empty cause.
std::string CauseOf(const std::filesystem::path& path, std::size_t maxBytes = kMaxDataFileBytes) {
  try {
    ReadBoundedFile(path, maxBytes);
  } catch (const FileReadError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(std::string(error.what()).rfind(path.string() + ": ", 0), 0u) << error.what();
    return error.cause();
  }
  ADD_FAILURE() << path << " was read";
  return {};
}

TEST(BoundedFile, ReadsARegularFileWhole) {
  testing::TempDir dir;
  // The explicit length keeps the zero byte, which would otherwise end the text after one
  // character.
  std::string bytes("a\0b\nc", 5);
  std::ofstream(dir.File("data.bin"), std::ios::binary) << bytes;
  EXPECT_EQ(ReadBoundedFile(dir.File("data.bin")), bytes);
  std::ofstream(dir.File("empty.json"));
  EXPECT_EQ(ReadBoundedFile(dir.File("empty.json")), "");
}

TEST(BoundedFile, RefusesWhatIsNotASmallRegularFile) {
  testing::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // The temporary stream closes at the end of the statement, so all 11 bytes are on disk before
  // they are read. The limit is inclusive: 10 refuses the file and 11 reads it.
  std::ofstream(dir.File("big.json")) << std::string(11, 'x');
  std::filesystem::create_directory(dir.File("folder"));

  EXPECT_EQ(CauseOf(dir.File("missing.json")), "No such file or directory");
  EXPECT_EQ(CauseOf(dir.File("folder")), "is a directory");
  EXPECT_EQ(CauseOf(dir.File("pipe")), "is a FIFO");  // never waits for a writer
  EXPECT_EQ(CauseOf("/dev/zero"), "is a character device");
  EXPECT_EQ(CauseOf(dir.File("big.json"), 10), "is 11 bytes, more than the 10 allowed");
  EXPECT_EQ(ReadBoundedFile(dir.File("big.json"), 11), std::string(11, 'x'));
}

}  // namespace
}  // namespace redline::toolkit
