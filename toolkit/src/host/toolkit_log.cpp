/*
 * Escapes control characters in a message, records the result in the innermost live Capture and
 * then passes the same text to the installed host. One mutex guards the capture pointer and the
 * recording of lines. Captures form a stack through previous_, so they must be destroyed in the
 * reverse order of their creation.
 */
#include "host/toolkit_log.h"

#include <mutex>

#include "toolkit/base/control_characters.h"

namespace redline::toolkit::log {
namespace {

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
Capture*& Current() {
  static Capture* capture = nullptr;
  return capture;
}

}  // namespace

void Write(Level level, std::string_view message) {
  const std::string line = EscapeControlCharacters(message);
  {
    std::lock_guard lock(Mutex());
    if (Capture* capture = Current()) capture->lines_.emplace_back(level, line);
  }
  // Runs after the lock is released, so a host that logs again from WriteLog does not block on the
  // same mutex.
  ToolkitHost::Get().WriteLog(level, line);
}

Capture::Capture() {
  std::lock_guard lock(Mutex());
  previous_ = Current();
  Current() = this;
}

Capture::~Capture() {
  std::lock_guard lock(Mutex());
  Current() = previous_;
}

bool Capture::Contains(std::string_view text) const {
  for (const auto& line : lines_)
    if (line.second.find(text) != std::string::npos) return true;
  return false;
}

int Capture::CountAt(Level level) const {
  int count = 0;
  for (const auto& line : lines_)
    if (line.first == level) ++count;
  return count;
}

}  // namespace redline::toolkit::log
