// screenshot FILE: saves a PNG of the current frame (only with a window).
#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"

namespace redline::app {

void AddWindowCommands(CommandRegistry& commands) {
  commands.Add("screenshot", "FILE", 1, [](const CommandArgs& args) -> ScriptAction {
    std::filesystem::path file = args.words[0];
    return [file](ScriptContext& context) {
      if (!context.screenshot) throw ScriptError("screenshot needs the game window; this run is headless");
      context.screenshot(file);
    };
  });
}

}  // namespace redline::app
