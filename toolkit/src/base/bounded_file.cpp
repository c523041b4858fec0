/*
 * Reads a regular file whole into a string, holds it to a byte limit, and reports failed system
 * calls, wrong file kinds and excess size as a FileReadError. The type and size checks use the
 * open descriptor rather than the path, so they describe the same file that is then read. The size
 * from fstat is only a first estimate, and the read loop copes with a file that shrinks or grows
 * meanwhile.
 */
#include "toolkit/base/bounded_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace redline::toolkit {
namespace {

// Closes the descriptor on every path out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

FileReadError::FileReadError(const std::filesystem::path& path, const std::string& cause)
    : std::runtime_error(path.string() + ": " + cause), path_(path), cause_(cause) {}

std::string ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) throw FileReadError(path, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) throw FileReadError(path, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw FileReadError(path, std::string("is ") + KindOf(status.st_mode));
  if (static_cast<std::size_t>(status.st_size) > maxBytes)
    throw FileReadError(path, fmt::format("is {} bytes, more than the {} allowed", status.st_size, maxBytes));

  std::string content;
  content.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  // Read one byte past the expected size to notice a file still growing.
  char probe = 0;
  for (;;) {
    // While content has room the read goes straight into it; once full, a one-byte read tells end
    // of file from growth. With 10 bytes expected, 12 present and a larger limit, the reads can
    // return 10, 1, 1 and 0.
    char* target = done < content.size() ? content.data() + done : &probe;
    const std::size_t want = done < content.size() ? content.size() - done : 1;
    const ssize_t got = ::read(file.fd, target, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileReadError(path, std::strerror(errno));
    }
    if (got == 0) break;
    if (done >= content.size()) {
      content.push_back(probe);
      if (content.size() > maxBytes)
        throw FileReadError(path, fmt::format("grew past the {} bytes allowed while being read", maxBytes));
    }
    done += static_cast<std::size_t>(got);
  }
  // A file that shrank ends the loop early; this cuts off the zero bytes left by the first resize.
  content.resize(done);
  return content;
}

}  // namespace redline::toolkit
