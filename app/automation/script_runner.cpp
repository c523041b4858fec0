#include "app/automation/script_runner.h"

#include "app/exit_status.h"

namespace redline::app {

int RunScript(const Script& script, ScriptContext& context, std::ostream& errors) {
  for (const ScriptStep& step : script.steps) {
    try {
      step.action(context);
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
