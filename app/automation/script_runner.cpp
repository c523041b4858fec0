/*
 * Performs the steps in order and turns the first event that ends the run into an exit status and
 * a line on `errors` that carries the step's position. The quit flag is read after each action, so
 * a step that quits the game still completes. Exceptions of other types pass through to the
 * caller.
 */
#include "app/automation/script_runner.h"

#include "app/exit_status.h"
#include "engine/runtime/engine.h"

namespace redline::app {

int RunScript(const Script& script, ScriptContext& context, std::ostream& errors) {
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const ScriptStep& step = script.steps[i];
    try {
      step.action(context);
      // The game quit (the cheat that clears progress does): like a player's
      // session, the run ends here, as a success.
      if (context.engine().quitRequested()) {
        // Quitting in the last step skips nothing and stays silent: of 3 steps, i = 1 reports (2 <
        // 3), i = 2 does not.
        if (i + 1 < script.steps.size())
          errors << "redline: " << DescribeAt(step.where, "the game quit; the rest of the script is not run")
                 << '\n';
        return kExitOk;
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
