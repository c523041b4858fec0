// press / release queue a pointer event over empty screen; the engine applies
// it at the start of the next frame, so the game sees it only once a later
// command runs frames.
#include "app/automation/script_numbers.h"
#include "app/automation/standard_commands.h"
#include "engine/runtime/engine.h"

namespace redline::app {

Vector2 EmptyScreenPoint(const Input& input) {
  return Vector2{1.0f, input.screenSize.y - 2.0f};
}

namespace {

void Press(ScriptContext& context) {
  Input& input = context.engine().input();
  input.QueuePointerDown(EmptyScreenPoint(input));
}

void Release(ScriptContext& context) {
  Input& input = context.engine().input();
  input.QueuePointerUp(EmptyScreenPoint(input));
}

}  // namespace

void AddPointerCommands(CommandRegistry& commands) {
  commands.Add("press", "", 0, [](const CommandArgs&) -> ScriptAction { return Press; });
  commands.Add("release", "", 0, [](const CommandArgs&) -> ScriptAction { return Release; });
  // hold S runs exactly F = round(S * 60) frames: the pointer goes down in
  // the first of them and stays held through the last. The release is then
  // queued and lands in the first frame that a later command runs, so the
  // game sees the finger down for F frames. (hold 0 runs no frame; the press
  // and the release then land in two successive later frames.)
  commands.Add("hold", "SECONDS", 1, [](const CommandArgs& args) -> ScriptAction {
    const std::int64_t frames = ParseSecondsAsFrames(args.words[0]);
    return [frames](ScriptContext& context) {
      Press(context);
      context.RunFrames(frames);
      Release(context);
    };
  });
}

}  // namespace redline::app
