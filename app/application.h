#pragma once
// Start-up, run and shut-down of `redline` once the command line is parsed,
// in phases: the script, the data directory and its lock, the save file and
// the log, the game's data, the outside services, the window, the engine and
// its first scene, then the script, the window or the headless frame loop,
// and what is left to write at the end.
#include <ostream>

#include "app/command_line.h"

namespace redline::app {

// Returns the process exit status. Script output goes to `out`; notices and
// errors to `errors`.
int RunApplication(const Options& options, std::ostream& out, std::ostream& errors);

}  // namespace redline::app
