#include "app/automation/script_runner.h"

#include <fmt/format.h>

#include "app/exit_status.h"
#include "engine/runtime/engine.h"

namespace redline::app {

int RunScript(const Script& script, ScriptContext& context, std::ostream& errors) {
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    try {
      step.action(context);
      // The game quit (the cheat that clears progress does). As the last
      // line that ends the run as a success; with lines left, whatever they
      // would have checked did not run, so the run is a script error.
      if (context.engine().quitRequested()) {
        if (i + 1 == script.steps.size()) return kExitOk;
        const int first = script.steps[i + 1].where.line, last = script.steps.back().where.line;
        const std::string unrun = first == last ? fmt::format("line {}", first)
                                                : fmt::format("lines {} to {}", first, last);
        errors << "redline: " << DescribeAt(step.where, "the game quit here; " + unrun + " did not run") << '\n';
        return kExitScriptError;
      }
    } catch (const ExpectFailure& failure) {
      errors << "redline: " << DescribeAt(step.where, "expect failed: " + std::string(failure.what()))
             << '\n';
      return kExitExpectFailed;
    } catch (const ScriptError& error) {
      errors << "redline: " << DescribeAt(step.where, error.cause()) << '\n';
      return kExitScriptError;
    } catch (const RunAbandoned& abandoned) {
      errors << "redline: " << DescribeAt(step.where, std::string("stopped: ") + abandoned.what()) << '\n';
      return kExitStartupError;
    }
  }
  return kExitOk;
}

}  // namespace redline::app
