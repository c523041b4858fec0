#pragma once
// The toolkit's own log: every line goes, escaped, to the host's WriteLog.
// Tests can capture the lines as the host received them.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/host/toolkit_host.h"

namespace redline::toolkit::log {

using Level = LogLevel;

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

// Every line written while a capture is alive is also handed to it (the
// innermost one), as the host got it.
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

}  // namespace redline::toolkit::log
