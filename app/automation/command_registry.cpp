/*
 * Keeps commands in a map under their full names and picks the one that the start of a line
 * spells. Add also records the longest name in words, which bounds the search in Find, so a name
 * put into the map any other way could be missed. AddQuery goes through Add twice, giving one
 * query function both a printing and a comparing command. Their parsers only capture arguments;
 * the query itself is called when the returned action runs.
 */
#include "app/automation/command_registry.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/automation/script_error.h"

namespace redline::app {
namespace {

// Counts spaces, so "print store" gives 2. Names need single spaces between words, because Find
// joins words with exactly one.
std::size_t WordCount(std::string_view name) {
  return std::size_t(std::count(name.begin(), name.end(), ' ')) + 1;
}

std::string EscapeLineBreaks(const std::string& value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  return escaped;
}

std::string JoinArgs(const std::string& subject, const std::vector<std::string>& args) {
  std::string joined = subject;
  for (const std::string& arg : args) joined += " " + arg;
  return joined;
}

}  // namespace

std::string_view CommandArgs::RestFrom(std::size_t index) const {
  if (index >= offsets.size()) return {};
  return text.substr(offsets[index]);
}

void CommandRegistry::Add(std::string name, std::string usage, int argCount, CommandParser parse) {
  if (commands_.contains(name)) throw std::logic_error("script command registered twice: " + name);
  longestName_ = std::max(longestName_, WordCount(name));
  // The name is copied here because it is still needed as the map key below.
  CommandDefinition definition{name, std::move(usage), argCount, std::move(parse)};
  commands_.emplace(std::move(name), std::move(definition));
}

void CommandRegistry::AddQuery(std::string subject, std::string argUsage, int argCount, QueryFunction query) {
  const std::size_t count = std::size_t(argCount);
  Add("print " + subject, argUsage, argCount, [subject, query](const CommandArgs& args) -> ScriptAction {
    // The action keeps its own copy of the words, since args may be gone by the time it runs.
    return [subject, query, words = args.words](ScriptContext& context) {
      context.Print(PrintedQuery(subject, words, query(context, words)));
    };
  });

  std::string expectUsage = argUsage.empty() ? "= VALUE" : argUsage + " = VALUE";
  // The value may hold spaces, so the word count can't be fixed and the parser checks the shape
  // itself. For "Title = Game Over" with count 1, words[1] is "=" and RestFrom(2) gives "Game
  // Over".
  Add("expect " + subject, expectUsage, kAnyArgCount,
      [subject, query, count, expectUsage](const CommandArgs& args) -> ScriptAction {
        // The size test must come first to keep words[count] in range. Nothing after "=" is
        // accepted and expects an empty value.
        if (args.words.size() < count + 1 || args.words[count] != "=")
          throw ScriptError(fmt::format("usage: expect {} {}", subject, expectUsage));
        std::vector<std::string> words(args.words.begin(), args.words.begin() + long(count));
        std::string expected(args.RestFrom(count + 1));
        return [subject, query, words, expected](ScriptContext& context) {
          const std::string actual = EscapeLineBreaks(query(context, words));
          if (actual != expected)
            throw ExpectFailure(JoinArgs(subject, words) + " = " + expected,
                                JoinArgs(subject, words) + " = " + actual);
        };
      });
}

const CommandDefinition* CommandRegistry::Find(const std::vector<std::string>& words,
                                               std::size_t& nameWords) const {
  // Longest first, so "ads rewarded" wins over a plain "ads" if both exist. With no words the loop
  // is skipped; on failure nameWords is left untouched.
  for (std::size_t length = std::min(longestName_, words.size()); length > 0; --length) {
    std::string name = words[0];
    for (std::size_t i = 1; i < length; ++i) name += " " + words[i];
    if (auto found = commands_.find(name); found != commands_.end()) {
      nameWords = length;
      return &found->second;
    }
  }
  return nullptr;
}

std::string PrintedQuery(const std::string& subject, const std::vector<std::string>& args,
                         const std::string& value) {
  return JoinArgs(subject, args) + " = " + EscapeLineBreaks(value);
}

}  // namespace redline::app
