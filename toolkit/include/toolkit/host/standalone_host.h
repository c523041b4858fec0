#pragma once
// A host for programs without a game engine of their own (command-line
// tools, the toolkit's tests, a first integration): posted work waits in a
// queue the program drains once a frame, integers live in memory, log lines
// go to stderr, and data files are found under a folder the program names.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "toolkit/host/toolkit_host.h"

namespace redline::toolkit {

class StandaloneHost : public IToolkitHost {
 public:
  // The host the toolkit uses while none is installed.
  static StandaloneHost& Default();

  void PostToMainThread(std::function<void()> work) override;
  void WriteLog(LogLevel level, std::string_view line) override;
  int GetInt(std::string_view key, int defaultValue) override;
  void SetInt(std::string_view key, int value) override;
  bool HasInt(std::string_view key) const;
  std::filesystem::path ResourcePath(std::string_view relativePath) override;
  EventDatabase EventLogDatabase() override { return eventDatabase_; }

  // Runs everything posted so far and returns how many ran; work posted
  // while draining waits for the next call.
  int Drain();
  std::size_t Pending() const;

  // Whether log lines go to stderr (on by default).
  void SetConsole(bool enabled);
  // The folder ResourcePath resolves against (the working directory when empty).
  void SetResourceRoot(std::filesystem::path root);
  // A connection (not owned) for the event log's table; null: in memory.
  void SetEventDatabase(EventDatabase database) { eventDatabase_ = std::move(database); }
  // Forgets every stored integer.
  void ClearInts();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
  std::map<std::string, int, std::less<>> ints_;
  std::filesystem::path resourceRoot_;
  EventDatabase eventDatabase_;
  bool console_ = true;
};

}  // namespace redline::toolkit
