#pragma once
// The game's side of the toolkit's host interface: posted work runs in the
// engine frame's main-thread drain, toolkit log lines go to the engine log,
// the toolkit's integers live in the installed PreferenceStore (whose save
// file also keeps the local event log), and its data files are the game's
// resources. Installed for the whole process before main() (see the .cpp).
#include "toolkit/host/toolkit_host.h"

namespace redline {

class EngineToolkitHost : public toolkit::IToolkitHost {
 public:
  static EngineToolkitHost& Instance();

  void PostToMainThread(std::function<void()> work) override;
  void WriteLog(toolkit::LogLevel level, std::string_view line) override;
  int GetInt(std::string_view key, int defaultValue) override;
  void SetInt(std::string_view key, int value) override;
  std::filesystem::path ResourcePath(std::string_view relativePath) override;
  toolkit::EventDatabase EventLogDatabase() override;
};

}  // namespace redline
