// The local outside services under a script's control:
//   ads rewarded ready|unready, ads interstitial ready|unready
//     force the readiness of every ad unit of that kind;
//   ads reward grant|skip
//     whether a rewarded advert that runs to its end grants its reward;
//   prompts answer close|buy|wait, prompts answer rate N
//     how the platform's rating request and subscription sheet are answered
//     from now on: at once with a close, a purchase or N stars (1..5; an
//     answer that does not fit the prompt closes it), or not at all, so the
//     dialog waits for a tap on its buttons;
//   print events
//     every analytics, attribution and ad event recorded in this run, one a line.
#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>

#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"
#include "toolkit/services/local/local_services.h"

namespace redline::app {
namespace {

using toolkit::local::AdKind;
using toolkit::local::PromptAnswer;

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

int ParseStars(const std::string& word) {
  int stars = 0;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), stars);
  if (failure != std::errc{} || end != word.data() + word.size() || stars < PromptAnswer::kMinStars ||
      stars > PromptAnswer::kMaxStars)
    throw ScriptError(fmt::format("a star rating is {} to {} stars, not \"{}\"", PromptAnswer::kMinStars,
                                  PromptAnswer::kMaxStars, QuotedLine(word)));
  return stars;
}

// Answers at once with `answer`, or (nullopt) waits for the player's tap.
ScriptAction AnswerPrompts(std::optional<PromptAnswer> answer) {
  return [answer](ScriptContext& context) {
    toolkit::local::LocalPlatformPrompts& prompts = context.services().PlatformPrompts();
    prompts.SetAnswersAtOnce(answer.has_value());
    if (answer) prompts.SetPresetAnswer(*answer);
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
  commands.Add("prompts answer", "close|buy|wait", 1, [](const CommandArgs& args) -> ScriptAction {
    const std::string& word = args.words[0];
    if (word == "close") return AnswerPrompts(PromptAnswer::Close());
    if (word == "buy") return AnswerPrompts(PromptAnswer::Buy());
    if (word == "wait") return AnswerPrompts(std::nullopt);
    throw ScriptError(fmt::format("expected close, buy, wait or rate N, not \"{}\"", QuotedLine(word)));
  });
  commands.Add("prompts answer rate", "N", 1, [](const CommandArgs& args) -> ScriptAction {
    return AnswerPrompts(PromptAnswer::Rate(ParseStars(args.words[0])));
  });
  commands.Add("print events", "", 0, [](const CommandArgs&) -> ScriptAction {
    return [](ScriptContext& context) {
      for (const std::string& line : context.services().Events().Lines()) context.Print(line);
    };
  });
}

}  // namespace redline::app
