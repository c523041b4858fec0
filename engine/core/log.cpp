#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace redline::log {
namespace {

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}
struct Sinks {
  bool console = true;
  std::ofstream file;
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

void Write(Level level, std::string_view message) {
  std::lock_guard lock(Mutex());
  Sinks& sinks = GetSinks();
  if (sinks.console) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), int(message.size()), message.data());
  if (sinks.file.is_open()) {
    sinks.file << '[' << Tag(level) << "] " << message << '\n';
    sinks.file.flush();
  }
  if (sinks.capture) sinks.capture->lines_.emplace_back(level, std::string(message));
}

void SetFile(const std::filesystem::path& file) {
  std::lock_guard lock(Mutex());
  Sinks& sinks = GetSinks();
  if (sinks.file.is_open()) sinks.file.close();
  if (!file.empty()) sinks.file.open(file, std::ios::app);
}

void SetConsole(bool enabled) {
  std::lock_guard lock(Mutex());
  GetSinks().console = enabled;
}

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
