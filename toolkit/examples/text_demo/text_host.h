#pragma once
// What this program gives the toolkit: a queue its frame loop drains, the
// integers in memory, log lines on stderr, data files under one folder.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "toolkit/host/toolkit_host.h"

class TextHost : public redline::toolkit::IToolkitHost {
 public:
  explicit TextHost(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  void PostToMainThread(std::function<void()> work) override;
  void WriteLog(redline::toolkit::LogLevel level, std::string_view line) override;
  int GetInt(std::string_view key, int defaultValue) override;
  void SetInt(std::string_view key, int value) override;
  std::filesystem::path ResourcePath(std::string_view relativePath) override;

  // Runs what other threads posted; once a frame.
  void Drain();

 private:
  std::filesystem::path dataFolder_;
  std::mutex mutex_;
  std::vector<std::function<void()>> work_;
  std::map<std::string, int, std::less<>> ints_;
};
