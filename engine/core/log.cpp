/*
 * Filters each log message through control-character escaping, then hands it under one mutex to up
 * to three sinks: stderr, a size-limited file and the innermost live capture. The sinks share one
 * static state, which is read and changed only with that mutex held. The file sink is active while
 * its descriptor is non-negative, so a failed open or rotation leaves the other sinks working.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "toolkit/base/control_characters.h"

namespace redline::log {
namespace {

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
// The log file: appended through a descriptor opened without blocking, so a
// FIFO put in its place cannot stall the game.
struct FileSink {
  std::filesystem::path path;
  int fd = -1;
  std::uintmax_t size = 0;
  std::uintmax_t maxBytes = kMaxLogFileBytes;

  // Empty when opened; else why not. Never through a symbolic link: one
  // planted in the data directory would aim the game's writes elsewhere.
  std::string Open() {
    struct stat existing {};
    // When nothing exists at the path, lstat fails and control goes on to create the file.
    if (lstat(path.c_str(), &existing) == 0) {
      if (S_ISLNK(existing.st_mode)) return "it is a symbolic link, which the log does not follow";
      if (!S_ISREG(existing.st_mode)) return "not a regular file (a pipe, a device or a directory)";
    }
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    // A new log is the player's alone, whatever the umask.
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      fchmod(fd, 0600);
    } else if (errno == EEXIST) {
      // Reached when the exclusive create found a file already there; it is opened for appending
      // and keeps its mode.
      fd = ::open(path.c_str(), kFlags);
    }
    if (fd < 0 && errno == ELOOP) return "it is a symbolic link, which the log does not follow";
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    // Checks the opened descriptor itself, since the path may have changed after the lstat.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      Close();
      return "not a regular file (a pipe, a device or a directory)";
    }
    // Existing content counts towards the limit, because writing resumes at its end.
    size = std::uintmax_t(info.st_size);
    return {};
  }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  void Append(std::string_view line) {
    if (fd < 0) return;
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits but an 11-byte one
    // rotates first. An empty file takes a line of any length, as rotating would gain nothing.
    if (size > 0 && size + line.size() > maxBytes) Rotate();
    // Rotation may have failed to reopen the file.
    if (fd < 0) return;
    // Short writes and errors (a full disk) drop the line: stderr has it.
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written > 0) size += std::uintmax_t(written);
  }
  void Rotate() {
    Close();
    std::filesystem::path old = path;
    old += ".1";
    std::error_code ignored;
    std::filesystem::rename(path, old, ignored);
    if (!Open().empty()) Close();
  }
};

struct Sinks {
  bool console = true;
  FileSink file;
  Capture* capture = nullptr;
};
Sinks& GetSinks() {
  static Sinks sinks;
  return sinks;
}
const char* Tag(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Write(Level level, std::string_view raw) {
  const std::string escaped = toolkit::EscapeControlCharacters(raw);
  const std::string_view message = escaped;
  std::lock_guard lock(Mutex());
  Sinks& sinks = GetSinks();
  if (sinks.console) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), int(message.size()), message.data());
  if (sinks.file.fd >= 0) {
    std::string line = std::string("[") + Tag(level) + "] ";
    line.append(message);
    line += '\n';
    sinks.file.Append(line);
  }
  if (sinks.capture) sinks.capture->lines_.emplace_back(level, std::string(message));
}

bool SetFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::string refused;
  {
    std::lock_guard lock(Mutex());
    FileSink& sink = GetSinks().file;
    // Closing first means an empty path or a refused file also ends the previous log.
    sink.Close();
    sink.path = file;
    sink.maxBytes = maxBytes;
    if (file.empty()) return false;
    refused = sink.Open();
    if (refused.empty()) {
      if (sink.size >= maxBytes) sink.Rotate();
      return sink.fd >= 0;
    }
  }
  // Reported only after the lock's scope ends: Error goes through Write, which takes the same
  // non-recursive mutex and would deadlock.
  Error("cannot write the log to \"{}\": {}; logging to stderr only", file.string(), refused);
  return false;
}

void SetConsole(bool enabled) {
  std::lock_guard lock(Mutex());
  GetSinks().console = enabled;
}

// Captures nest: the newest receives the lines and restores its predecessor on destruction, so
// they must be destroyed in reverse order.
Capture::Capture() {
  std::lock_guard lock(Mutex());
  previous_ = GetSinks().capture;
  GetSinks().capture = this;
}

Capture::~Capture() {
  std::lock_guard lock(Mutex());
  GetSinks().capture = previous_;
}

bool Capture::Contains(std::string_view text) const {
  for (const auto& [level, line] : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

int Capture::CountAt(Level level) const {
  int count = 0;
  for (const auto& entry : lines_) count += entry.first == level ? 1 : 0;
  return count;
}

}  // namespace redline::log
