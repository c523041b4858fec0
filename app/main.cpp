// redline: the game. See app/command_line.h for the options.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/exit_status.h"

// Hands the parsed options to RunApplication and returns its status, or leaves early with the
// parser's status when there are no options. A std::exception escaping RunApplication becomes
// kExitInternalError; parsing stays outside that try block.
int main(int argc, char** argv) {
  using namespace redline::app;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitStatus;
  try {
    return RunApplication(*parsed.options, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "redline: internal error: " << error.what() << '\n';
    return kExitInternalError;
  }
}
