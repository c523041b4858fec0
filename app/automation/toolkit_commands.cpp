// The local outside services under a script's control:
//   ads rewarded ready|unready, ads interstitial ready|unready
//     force the readiness of every ad unit of that kind;
//   ads reward grant|skip
//     whether a rewarded advert that runs to its end grants its reward;
//   print events
//     every analytics, attribution and ad event recorded in this run, one a line.
#include <fmt/format.h>

#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"
#include "toolkit/services/local/local_services.h"

namespace redline::app {
namespace {

using toolkit::local::AdKind;

bool ParseChoice(const std::string& word, const char* yes, const char* no) {
  if (word == yes) return true;
  if (word == no) return false;
  throw ScriptError(fmt::format("expected {} or {}, not \"{}\"", yes, no, QuotedLine(word)));
}

CommandParser ReadinessCommand(AdKind kind) {
  return [kind](const CommandArgs& args) -> ScriptAction {
    const bool ready = ParseChoice(args.words[0], "ready", "unready");
    return [kind, ready](ScriptContext& context) {
      context.services().AdNetwork().SetReadinessOverride(kind, ready);
    };
  };
}

}  // namespace

void AddToolkitCommands(CommandRegistry& commands) {
  commands.Add("ads rewarded", "ready|unready", 1, ReadinessCommand(AdKind::Rewarded));
  commands.Add("ads interstitial", "ready|unready", 1, ReadinessCommand(AdKind::Interstitial));
  commands.Add("ads reward", "grant|skip", 1, [](const CommandArgs& args) -> ScriptAction {
    const bool grant = ParseChoice(args.words[0], "grant", "skip");
    return [grant](ScriptContext& context) { context.services().AdNetwork().SetGrantReward(grant); };
  });
  commands.Add("print events", "", 0, [](const CommandArgs&) -> ScriptAction {
    return [](ScriptContext& context) {
      for (const std::string& line : context.services().Events().Lines()) context.Print(line);
    };
  });
}

}  // namespace redline::app
