/*
 * Provides the toolkit's host inside the process: a work queue in place of a main thread, console
 * logging, an integer store held in memory and a root for resource paths. Posted work waits until
 * Drain is called and runs on the thread that calls it. One mutex guards the shared state, and it
 * is released before queued work or console output runs.
 */
#include "toolkit/host/standalone_host.h"

#include <cstdio>
#include <utility>

namespace redline::toolkit {
namespace {

const char* Tag(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

StandaloneHost& StandaloneHost::Default() {
  // Never destroyed: the stand-in services' threads may post to it at exit.
  static StandaloneHost* host = new StandaloneHost;
  return *host;
}

void StandaloneHost::PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

int StandaloneHost::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Emptying the queue under the lock and running the work after it lets that work post again.
    // If three items are queued and one posts another, Drain returns 3 and the new one waits for
    // the next call.
    batch.swap(work_);
  }
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

std::size_t StandaloneHost::Pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}

void StandaloneHost::WriteLog(LogLevel level, std::string_view line) {
  bool console;
  {
    std::lock_guard lock(mutex_);
    console = console_;
  }
  // A string_view need not end in a null character, so the length is passed as the precision.
  if (console) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(line.size()), line.data());
}

void StandaloneHost::SetConsole(bool enabled) {
  std::lock_guard lock(mutex_);
  console_ = enabled;
}

int StandaloneHost::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(mutex_);
  auto found = ints_.find(key);
  return found != ints_.end() ? found->second : defaultValue;
}

void StandaloneHost::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  ints_.insert_or_assign(std::string(key), value);
}

bool StandaloneHost::HasInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return ints_.find(key) != ints_.end();
}

void StandaloneHost::ClearInts() {
  std::lock_guard lock(mutex_);
  ints_.clear();
}

std::filesystem::path StandaloneHost::ResourcePath(std::string_view relativePath) {
  std::lock_guard lock(mutex_);
  // An absolute relativePath replaces the root, as operator/ does for paths.
  return resourceRoot_.empty() ? std::filesystem::path(relativePath) : resourceRoot_ / relativePath;
}

void StandaloneHost::SetResourceRoot(std::filesystem::path root) {
  std::lock_guard lock(mutex_);
  resourceRoot_ = std::move(root);
}

}  // namespace redline::toolkit
