#pragma once
// Reading a whole file that the program does not control (settings assets,
// the remote configuration, key lists, scripts) without trusting it: only a
// regular file is read, never a FIFO, device or directory, and never more
// than a stated number of bytes, so a wrong file is an error instead of a
// hang or an unbounded read.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace redline::toolkit {

// what() is "PATH: CAUSE".
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::filesystem::path& path, const std::string& cause);
  const std::filesystem::path& path() const { return path_; }
  const std::string& cause() const { return cause_; }

 private:
  std::filesystem::path path_;
  std::string cause_;
};

// Designer data and the other files read whole: far above any real one.
inline constexpr std::size_t kMaxDataFileBytes = 4u << 20;  // 4 MiB

// The whole content of the regular file at `path`, at most `maxBytes` long.
// Throws FileReadError naming the path and the cause: missing, unreadable,
// not a regular file, larger than maxBytes.
std::string ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace redline::toolkit
