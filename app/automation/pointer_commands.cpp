// press / release queue a pointer event over empty screen; the engine applies
// it at the start of the next frame, so the game sees it only once a later
// command runs frames. tap NAME presses and releases over a button, one frame
// each, as a finger would.
#include <fmt/format.h>

#include "app/automation/script_error.h"
#include "app/automation/script_numbers.h"
#include "app/automation/standard_commands.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_raycast.h"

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

// The finger lands on the button's centre, so whatever is drawn over that
// point (an advert, another screen) would take the tap instead: that is a
// script error too, naming what is in the way.
void Tap(ScriptContext& context, const std::string& name) {
  Engine& engine = context.engine();
  if (!engine.HasScene()) throw ScriptError("no scene is loaded");
  Button* button = FindButton(engine.scene(), name);
  if (button == nullptr) throw ScriptError(fmt::format("no button named \"{}\" in the scene", QuotedLine(name)));
  if (!button->IsInteractable())
    throw ScriptError(fmt::format("button \"{}\" is not {}", name,
                                  button->gameObject().activeInHierarchy() ? "interactable" : "active"));
  const Vector2 point = ScreenCenter(button->gameObject());
  // The event system's own rule for which control a press lands on.
  Graphic* top = RaycastTopmost(engine.scene(), point);
  if (SelectableFor(top) != button)
    throw ScriptError(fmt::format("button \"{}\" is covered by \"{}\"", name,
                                  top == nullptr ? std::string("nothing that takes the pointer")
                                                 : top->gameObject().name()));
  engine.input().QueuePointerDown(point);
  context.RunFrames(1);
  engine.input().QueuePointerUp(point);
  context.RunFrames(1);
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
  // The press lands in the first frame and the release, with the click, in
  // the second.
  commands.Add("tap", "NAME", 1, [](const CommandArgs& args) -> ScriptAction {
    return [name = args.words[0]](ScriptContext& context) { Tap(context, name); };
  });
}

}  // namespace redline::app
