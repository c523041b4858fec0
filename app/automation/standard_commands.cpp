/*
 * Builds one registry by passing it to each area's Add...Commands function in turn, then returns
 * the filled registry by value.
 */
#include "app/automation/standard_commands.h"

namespace redline::app {

CommandRegistry StandardCommands() {
  CommandRegistry commands;
  AddTimeCommands(commands);
  AddPointerCommands(commands);
  AddStoreCommands(commands);
  AddSceneCommands(commands);
  AddGameCommands(commands);
  AddToolkitCommands(commands);
  AddWindowCommands(commands);
  AddCheatCommands(commands);
  AddAudioCommands(commands);
  return commands;
}

}  // namespace redline::app
