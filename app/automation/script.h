#pragma once
// Automation scripts: one command per line. `#` at the start of a line or
// after whitespace starts a comment that runs to the end of the line (so a
// value such as "No#1" keeps its '#'); blank lines are skipped and leading and
// trailing whitespace is ignored. The whole script is parsed before anything
// runs, so a malformed line is reported without a single frame having run.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/command_registry.h"
#include "app/automation/script_error.h"

namespace redline::app {

struct ScriptStep {
  ScriptLocation where;
  std::string command;            // the registered name, e.g. "print store"
  std::vector<std::string> args;  // the words after it
  ScriptAction action;
};

struct Script {
  std::string source;
  std::vector<ScriptStep> steps;
};

// `text` without the blanks (spaces, tabs, line ends) at either end.
std::string_view Trim(std::string_view text);

// Throws ScriptError (located) at the first line that is not a valid command.
Script ParseScript(std::string_view text, std::string source, const CommandRegistry& commands);

// The longest script file read: far above any hand-written one, so a wrong
// file (a log, a disk image) is refused rather than parsed.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;  // 1 MiB

// ParseScript on a file's text; an unreadable file (missing, not a regular
// file, longer than kMaxScriptBytes) is a ScriptError naming the path and the cause.
Script LoadScript(const std::filesystem::path& file, const CommandRegistry& commands);

}  // namespace redline::app
