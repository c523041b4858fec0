/*
 * Sends each debug message along two independent paths: first to the innermost live Capture, then,
 * if logging is enabled, to the toolkit log. The enabled flag is atomic, while one mutex guards
 * the capture stack and another, inside each Capture, guards its lines. Write takes the stack
 * mutex before the capture's own, and new code that needs both must keep that order.
 */
#include "hub/corvo_games_loger.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "host/toolkit_log.h"

namespace redline::toolkit {
namespace {

std::atomic<bool>& Enabled() {
  // The lambda runs once, on first use, so later changes to the environment variable have no
  // effect. Just the exact text "1" enables logging; unset, "true" or "01" leave it off until
  // SetEnabled is called.
  static std::atomic<bool> enabled = [] {
    const char* env = std::getenv("REDLINE_TOOLKIT_LOG");
    return env != nullptr && std::strcmp(env, "1") == 0;
  }();
  return enabled;
}

// The innermost live capture; captures are made and destroyed on one thread
// in tests, messages may come from any.
std::mutex& CaptureMutex() {
  static std::mutex mutex;
  return mutex;
}
CorvoGamesLoger::Capture*& CurrentCapture() {
  static CorvoGamesLoger::Capture* capture = nullptr;
  return capture;
}

}  // namespace

void CorvoGamesLoger::DebugLog(std::string_view message) {
  Write(Kind::Log, message);
}

void CorvoGamesLoger::DebugError(std::string_view message) {
  Write(Kind::Error, message);
}

void CorvoGamesLoger::SetEnabled(bool enabled) {
  Enabled() = enabled;
}

bool CorvoGamesLoger::IsEnabled() {
  return Enabled();
}

void CorvoGamesLoger::Write(Kind kind, std::string_view message) {
  {
    // Held through the append: a Capture's destructor needs this mutex too, so the capture cannot
    // be unlinked and destroyed while a message is being added to it.
    std::lock_guard lock(CaptureMutex());
    if (Capture* capture = CurrentCapture()) {
      std::lock_guard captureLock(capture->mutex_);
      capture->lines_.push_back({kind, std::string(message)});
    }
  }
  if (!Enabled()) return;
  // The message is passed as an argument and not as the format, so braces in it stay literal text.
  if (kind == Kind::Error)
    log::Error("[CorvoGames] {}", message);
  else
    log::Info("[CorvoGames] {}", message);
}

CorvoGamesLoger::Capture::Capture() {
  std::lock_guard lock(CaptureMutex());
  previous_ = CurrentCapture();
  CurrentCapture() = this;
}

CorvoGamesLoger::Capture::~Capture() {
  std::lock_guard lock(CaptureMutex());
  // Makes the enclosing capture current again, or none if this was the outermost; this needs
  // captures to end in reverse order.
  CurrentCapture() = previous_;
}

// Returns a copy, so the caller can walk the lines while other threads keep logging.
std::vector<CorvoGamesLoger::Line> CorvoGamesLoger::Capture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> CorvoGamesLoger::Capture::Messages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const Line& line : lines_) messages.push_back(line.message);
  return messages;
}

std::vector<std::string> CorvoGamesLoger::Capture::Logs() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const Line& line : lines_)
    if (line.kind == Kind::Log) messages.push_back(line.message);
  return messages;
}

std::vector<std::string> CorvoGamesLoger::Capture::Errors() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const Line& line : lines_)
    if (line.kind == Kind::Error) messages.push_back(line.message);
  return messages;
}

bool CorvoGamesLoger::Capture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const Line& line : lines_)
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}

bool CorvoGamesLoger::Capture::Empty() const {
  std::lock_guard lock(mutex_);
  return lines_.empty();
}

// The capture stays installed, so later messages are collected from an empty list.
void CorvoGamesLoger::Capture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace redline::toolkit
