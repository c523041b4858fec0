#pragma once
// The script commands of this build, by area. Each area registers its own
// handlers; StandardCommands() is the one list `redline --script` uses, so a
// new area adds its Add...Commands call there.
#include <string>

#include "app/automation/command_registry.h"
#include "engine/core/math.h"

namespace redline {
class Engine;
class GameObject;
class Input;
}  // namespace redline

namespace redline::app {

// frames N, wait S.
void AddTimeCommands(CommandRegistry& commands);
// press, release, hold S.
void AddPointerCommands(CommandRegistry& commands);
// print store KEY, expect store KEY = VALUE.
void AddStoreCommands(CommandRegistry& commands);
// print active NAME, expect active NAME = true|false; print/expect text NAME.
void AddSceneCommands(CommandRegistry& commands);

// print money, expect money = N.
void AddGameCommands(CommandRegistry& commands);
// ads rewarded|interstitial ready|unready, ads reward grant|skip, print events.
void AddToolkitCommands(CommandRegistry& commands);
// screenshot FILE (with a window).
void AddWindowCommands(CommandRegistry& commands);
// cheat TEXT [VALUE], print cheats (the debug overlay of a --cheats run).
void AddCheatCommands(CommandRegistry& commands);

// listen S (frames at the wall clock's pace), volume BUS PERCENT, print sounds.
void AddAudioCommands(CommandRegistry& commands);

CommandRegistry StandardCommands();

// The one object of the current scene called `name` (inactive ones included);
// throws ScriptError when there is none or more than one.
GameObject& FindNamedObject(Engine& engine, const std::string& name);

// Where press/release/hold put the pointer: the pixel one in from the
// top-left corner, (1, height - 2) with the origin at the bottom left, which
// no UI of the game covers, so the press reaches the game and not a button.
Vector2 EmptyScreenPoint(const Input& input);

}  // namespace redline::app
