#pragma once
// What the toolkit needs of the game that hosts it. The game implements
// IToolkitHost once and installs it before the toolkit starts; without one
// the toolkit runs on StandaloneHost::Default() (see standalone_host.h).
//
// The host's clock is ToolkitClock (toolkit/services/toolkit_clock.h): the
// system clock unless the game gives it a source.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;

namespace redline::toolkit {

enum class LogLevel { Info, Warning, Error };

// A SQLite connection the local event log may keep its table in, and the
// file's name for its messages. A null connection keeps events in memory.
struct EventDatabase {
  sqlite3* connection = nullptr;
  std::string file;
};

class IToolkitHost {
 public:
  virtual ~IToolkitHost() = default;

  // Runs `work` on the game's main thread, at the start of its next frame.
  // Called from any thread; the toolkit's state is only touched there.
  virtual void PostToMainThread(std::function<void()> work) = 0;

  // One line of the toolkit's log. Control characters in the line are
  // already escaped, so a value read from a file or the network cannot
  // start a line of its own or reach a terminal as an escape sequence.
  virtual void WriteLog(LogLevel level, std::string_view line) = 0;

  // The game's persistent integers (the ad pacing's play time, the consent
  // flag). SetInt has committed when it returns.
  virtual int GetInt(std::string_view key, int defaultValue) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;

  // Where a file of the game's data lives, by its path relative to the data
  // folder ("Resources/CorvoGames/SdkKeySettings.json": the settings asset).
  virtual std::filesystem::path ResourcePath(std::string_view relativePath) = 0;

  // Where the local event log keeps its table; called once per event log.
  virtual EventDatabase EventLogDatabase() { return {}; }
};

class ToolkitHost {
 public:
  // Not owned; the host must outlive every use of the toolkit. nullptr goes
  // back to StandaloneHost::Default().
  static void Install(IToolkitHost* host);
  // The installed host, else StandaloneHost::Default().
  static IToolkitHost& Get();
};

}  // namespace redline::toolkit
