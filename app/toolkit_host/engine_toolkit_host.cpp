#include "app/toolkit_host/engine_toolkit_host.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/resources.h"
#include "engine/store/preference_store.h"

namespace redline {
namespace {

log::Level EngineLevel(toolkit::LogLevel level) {
  switch (level) {
    case toolkit::LogLevel::Info:
      return log::Level::Info;
    case toolkit::LogLevel::Warning:
      return log::Level::Warning;
    case toolkit::LogLevel::Error:
      return log::Level::Error;
  }
  return log::Level::Error;
}

// Every program of the game that links the toolkit gets this host before
// main(), so no start-up path (the app, a test, a tool) can run the toolkit
// on the stand-alone host by forgetting to install it. The library is linked
// whole for this (app/toolkit_host/CMakeLists.txt).
const bool installed = [] {
  toolkit::ToolkitHost::Install(&EngineToolkitHost::Instance());
  return true;
}();

}  // namespace

EngineToolkitHost& EngineToolkitHost::Instance() {
  // Never destroyed: the stand-in services' threads may post at exit.
  static EngineToolkitHost* host = new EngineToolkitHost;
  return *host;
}

void EngineToolkitHost::PostToMainThread(std::function<void()> work) {
  MainThreadQueue::Global().Post(std::move(work));
}

void EngineToolkitHost::WriteLog(toolkit::LogLevel level, std::string_view line) {
  log::Write(EngineLevel(level), line);
}

int EngineToolkitHost::GetInt(std::string_view key, int defaultValue) {
  return PreferenceStore::Instance().GetInt(key, defaultValue);
}

void EngineToolkitHost::SetInt(std::string_view key, int value) {
  PreferenceStore::Instance().SetInt(key, value);
}

std::filesystem::path EngineToolkitHost::ResourcePath(std::string_view relativePath) {
  return resources::PathOf(relativePath);
}

toolkit::EventDatabase EngineToolkitHost::EventLogDatabase() {
  if (!PreferenceStore::HasInstance()) return {};
  PreferenceStore& store = PreferenceStore::Instance();
  return {store.Connection(), store.file().string()};
}

}  // namespace redline
