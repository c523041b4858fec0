// frames N: run N frames. wait S: run round(S * 60) frames (see
// ParseSecondsAsFrames for the rounding). Time advances only through these,
// hold and tap.
#include "app/automation/script_numbers.h"
#include "app/automation/standard_commands.h"

namespace redline::app {
namespace {

ScriptAction RunFramesAction(std::int64_t frames) {
  return [frames](ScriptContext& context) { context.RunFrames(frames); };
}

}  // namespace

void AddTimeCommands(CommandRegistry& commands) {
  commands.Add("frames", "N", 1,
               [](const CommandArgs& args) { return RunFramesAction(ParseFrameCount(args.words[0])); });
  commands.Add("wait", "SECONDS", 1,
               [](const CommandArgs& args) { return RunFramesAction(ParseSecondsAsFrames(args.words[0])); });
}

}  // namespace redline::app
