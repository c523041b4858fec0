/*
 * Serves the toolkit from a locked work queue, an in-memory integer map, stderr and a data folder;
 * posted work waits until Drain() is called.
 */
#include "text_host.h"

#include <iostream>
#include <utility>

void TextHost::PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

void TextHost::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // The work runs after the lock is released, so it may post again without deadlocking; what it
    // posts waits for the next Drain().
    batch.swap(work_);
  }
  for (auto& work : batch) work();
}

void TextHost::WriteLog(redline::toolkit::LogLevel level, std::string_view line) {
  const char* tag = level == redline::toolkit::LogLevel::Error     ? "error"
                    : level == redline::toolkit::LogLevel::Warning ? "warning"
                                                                   : "info";
  std::cerr << "[" << tag << "] " << line << '\n';
}

int TextHost::GetInt(std::string_view key, int defaultValue) {
  auto found = ints_.find(key);
  return found != ints_.end() ? found->second : defaultValue;
}

void TextHost::SetInt(std::string_view key, int value) {
  ints_.insert_or_assign(std::string(key), value);
}

std::filesystem::path TextHost::ResourcePath(std::string_view relativePath) {
  return dataFolder_ / relativePath;
}
