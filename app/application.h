#pragma once
// Start-up, run and shut-down of `redline` once the command line is parsed:
// data directory, save file, log, settings asset, engine and game scene, then
// the script or the headless frame loop.
#include <ostream>

#include "app/command_line.h"

namespace redline::app {

// Returns the process exit status. Script output goes to `out`; notices and
// errors to `errors`.
int RunApplication(const Options& options, std::ostream& out, std::ostream& errors);

}  // namespace redline::app
