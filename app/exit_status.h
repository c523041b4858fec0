#pragma once
// Process exit statuses of `redline`. Scripts and CI rely on the exact values.
namespace redline::app {

enum ExitStatus : int {
  kExitOk = 0,             // ran to the end; every expect held
  kExitExpectFailed = 1,   // the first failed `expect` stopped the script
  kExitScriptError = 2,    // unreadable or malformed script, bad command line
  kExitStartupError = 3,   // save file, data directory or settings asset unusable
  kExitInternalError = 4,  // an unexpected exception escaped the frame loop
};

}  // namespace redline::app
