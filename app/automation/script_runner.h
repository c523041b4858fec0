#pragma once
// Runs a parsed script step by step. Stops at the first failed expect (exit
// status 1, message naming the line, the expected and the actual value) or at
// a command that fails at run time (status 2), or when the run is abandoned
// (status 3: progress is no longer being saved); otherwise returns 0. A game
// that quits at the last line ends the run as a success; one that quits with
// lines left is a script error (status 2) naming the line and those not run.
#include <ostream>

#include "app/automation/script.h"
#include "app/automation/script_context.h"

namespace redline::app {

// Messages go to `errors`, prefixed with "redline: ".
int RunScript(const Script& script, ScriptContext& context, std::ostream& errors);

}  // namespace redline::app
