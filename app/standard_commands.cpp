#include "app/standard_commands.h"

namespace redline::app {

CommandRegistry StandardCommands() {
  CommandRegistry commands;
  AddTimeCommands(commands);
  AddPointerCommands(commands);
  AddStoreCommands(commands);
  return commands;
}

}  // namespace redline::app
