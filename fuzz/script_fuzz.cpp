// Fuzzes the automation script parser: arbitrary text parsed against the
// standard commands; nothing runs. A script either parses or is refused with
// a located ScriptError whose message stays short; anything else aborts. A
// parsed script keeps its lines in order and names a known command each time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/automation/script.h"
#include "app/automation/standard_commands.h"

namespace {

using namespace redline::app;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The source name, a quoted piece of a line, a quoted word and the usage:
// a message never carries a whole long line.
constexpr std::size_t kLongestMessage = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const CommandRegistry commands = StandardCommands();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Script script = ParseScript(text, "fuzz.rl", commands);
    int lastLine = 0;
    for (const ScriptStep& step : script.steps) {
      Require(step.where.line > lastLine);
      lastLine = step.where.line;
      Require(!step.command.empty() && static_cast<bool>(step.action));
      Require(!step.where.text.empty() && step.where.text.find('\n') == std::string::npos);
    }
  } catch (const ScriptError& error) {
    Require(error.where().has_value() && error.where()->line >= 1);
    Require(std::string_view(error.what()).size() <= kLongestMessage);
  }
  return 0;
}
