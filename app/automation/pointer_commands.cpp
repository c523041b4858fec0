// press / release queue a pointer event over empty screen; the engine applies
// it at the start of the next frame, so the game sees it only once a later
// command runs frames. tap NAME presses and releases over a button, one frame
// each, as a finger would, once whatever earlier lines queued has landed; a
// tap that clicks nothing is a script error.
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

// More than any script's queued presses and releases need to land.
constexpr int kMaxQueuedPointerFrames = 8;

void Press(ScriptContext& context) {
  Input& input = context.engine().input();
  input.QueuePointerDown(EmptyScreenPoint(input));
}

void Release(ScriptContext& context) {
  Input& input = context.engine().input();
  input.QueuePointerUp(EmptyScreenPoint(input));
}

// The button a finger can tap now: active, interactable and on top at its
// centre. Whatever is drawn over that point (an advert, another screen)
// would take the tap instead: that is a script error too, naming it.
Button& TappableButton(Engine& engine, const std::string& name) {
  if (!engine.HasScene()) throw ScriptError("no scene is loaded");
  Button* button = FindButton(engine.scene(), name);
  if (button == nullptr) throw ScriptError(fmt::format("no button named \"{}\" in the scene", QuotedLine(name)));
  if (!button->IsInteractable())
    throw ScriptError(fmt::format("button \"{}\" is not {}", name,
                                  button->gameObject().activeInHierarchy() ? "interactable" : "active"));
  // The event system's own rule for which control a press lands on.
  Graphic* top = RaycastTopmost(engine.scene(), ScreenCenter(button->gameObject()));
  if (SelectableFor(top) != button)
    throw ScriptError(fmt::format("button \"{}\" is covered by \"{}\"", name,
                                  top == nullptr ? std::string("nothing that takes the pointer")
                                                 : top->gameObject().name()));
  return *button;
}

// A release or press queued by an earlier line (hold, press, release) lands
// before the tap's own press: the engine applies one press and one release
// a frame. Runs the frames that takes; the finger must then be up.
void LandQueuedPointer(ScriptContext& context, const std::string& name) {
  Engine& engine = context.engine();
  for (int frame = 0; frame < kMaxQueuedPointerFrames && engine.input().HasQueuedEvents(); ++frame) {
    context.RunFrames(1);
    if (engine.quitRequested()) return;
  }
  if (engine.input().GetMouseButton())
    throw ScriptError(fmt::format("cannot tap \"{}\": the pointer is still held down (a press without its release)",
                                  name));
}

// Why a release over `button` clicked nothing: it was taken away, switched
// off or covered while the finger was down.
std::string WhyNoClick(Engine& engine, const Ref<Button>& button, Vector2 point) {
  Button* still = button.get();
  if (still == nullptr) return "it was removed while the finger was down";
  if (!still->gameObject().activeInHierarchy()) return "it was hidden while the finger was down";
  if (!still->IsInteractable()) return "it was not interactable when the finger lifted";
  if (engine.HasScene()) {
    Graphic* top = RaycastTopmost(engine.scene(), point);
    if (SelectableFor(top) != still)
      return fmt::format("it was covered by \"{}\" when the finger lifted",
                         top == nullptr ? std::string("nothing") : top->gameObject().name());
  }
  return "the press never reached it";
}

// A finger's tap on the button's centre: down in one frame, up (the click)
// in the next. A tap whose click does not happen is a script error naming why.
void Tap(ScriptContext& context, const std::string& name) {
  Engine& engine = context.engine();
  LandQueuedPointer(context, name);
  if (engine.quitRequested()) return;
  Button& target = TappableButton(engine, name);
  const Ref<Button> button = target.RefAs<Button>();
  const Vector2 point = ScreenCenter(target.gameObject());
  int clicks = 0;
  const ListenerId listener = target.onClick.Add([&clicks] { ++clicks; });
  struct Unlisten {
    const Ref<Button>& button;
    ListenerId listener;
    ~Unlisten() {
      if (Button* still = button.get()) still->onClick.Remove(listener);
    }
  } unlisten{button, listener};
  engine.input().QueuePointerDown(point);
  context.RunFrames(1);
  engine.input().QueuePointerUp(point);
  context.RunFrames(1);
  // A click that ended the game (or the run) has nothing left to check.
  if (clicks == 0 && !engine.quitRequested())
    throw ScriptError(fmt::format("the tap on \"{}\" did not click it: {}", name, WhyNoClick(engine, button, point)));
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
