#pragma once
// The engine log: info, warning and error lines to stderr and, once a data
// directory is known, to a log file there. Tests can capture the lines.
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace redline::log {

enum class Level { Info, Warning, Error };

// Control characters in `message` are written as escapes (see
// toolkit::EscapeControlCharacters): log lines carry values read from files
// and the network, which must not start lines of their own or reach a
// terminal as escape sequences.
void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// A log file that reaches this size is renamed to "<file>.1" (replacing the
// older one) and a new file is started, so a long-running game keeps at most
// about twice this much log in its data directory.
inline constexpr std::uintmax_t kMaxLogFileBytes = 1u << 20;  // 1 MiB

// Also append every line to this file (created if missing), rotated at
// `maxBytes`. Empty path: stop. Anything but a regular file there (a FIFO,
// a device such as /dev/zero, a directory) is refused without blocking: an
// error line names it and the log goes on to stderr alone. Returns whether
// the file is in use.
bool SetFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxLogFileBytes);
// Whether lines go to stderr (on by default).
void SetConsole(bool enabled);

// Every line written while a capture is alive is also handed to it. Used by
// tests to check that an error names the thing and the cause.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::pair<Level, std::string>>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int CountAt(Level level) const;

 private:
  friend void Write(Level, std::string_view);
  std::vector<std::pair<Level, std::string>> lines_;
  Capture* previous_;
};

}  // namespace redline::log
