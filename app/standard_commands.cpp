/*
 * Builds one command registry by letting each group of commands add its own in turn.
 */
#include "app/standard_commands.h"

namespace redline::app {

CommandRegistry StandardCommands() {
  CommandRegistry commands;
  AddTimeCommands(commands);
  AddPointerCommands(commands);
  AddStoreCommands(commands);
  AddSceneCommands(commands);
  AddToolkitCommands(commands);
  return commands;
}

}  // namespace redline::app
