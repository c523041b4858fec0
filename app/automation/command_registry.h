#pragma once
// The table of script commands. A command is named by one or more words
// ("frames", "ads rewarded", "print events"); a line runs the command whose
// name matches the most leading words. Registering a command gives a parser
// that checks the line's arguments when the script is loaded (throwing
// ScriptError) and returns the action to run later, so a malformed script is
// refused before any frame runs.
//
// Queries ("store KEY", "text NAME", "money") register once and get both
// forms: `print SUBJECT ARGS` prints "SUBJECT ARGS = VALUE", and
// `expect SUBJECT ARGS = VALUE` compares that printed form exactly.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/script_context.h"

namespace redline::app {

// The words of a line after the command name, and the raw text they came
// from (for values that may contain spaces).
struct CommandArgs {
  std::vector<std::string> words;
  std::vector<std::size_t> offsets;  // where each word starts in `text`
  std::string_view text;             // everything after the command name, trimmed

  // The raw text from word `index` to the end ("" when there is no such word).
  std::string_view RestFrom(std::size_t index) const;
};

using ScriptAction = std::function<void(ScriptContext&)>;
using CommandParser = std::function<ScriptAction(const CommandArgs&)>;
// Returns the current value of a query in its raw form (line breaks as they are).
using QueryFunction = std::function<std::string(ScriptContext&, const std::vector<std::string>&)>;

inline constexpr int kAnyArgCount = -1;

struct CommandDefinition {
  std::string name;   // "frames", "print store"
  std::string usage;  // arguments as shown in messages: "N", "KEY = VALUE"
  int argCount = 0;   // exact number of words after the name, or kAnyArgCount
  CommandParser parse;
};

class CommandRegistry {
 public:
  // Throws std::logic_error when the name is taken.
  void Add(std::string name, std::string usage, int argCount, CommandParser parse);
  // Adds "print SUBJECT" and "expect SUBJECT". `argUsage` names the argCount
  // arguments ("KEY"; "" for none).
  void AddQuery(std::string subject, std::string argUsage, int argCount, QueryFunction query);

  // The command whose name matches the most leading `words`, or nullptr.
  // `nameWords` receives how many words the name took.
  const CommandDefinition* Find(const std::vector<std::string>& words, std::size_t& nameWords) const;

 private:
  std::map<std::string, CommandDefinition, std::less<>> commands_;
  std::size_t longestName_ = 1;  // in words
};

// "SUBJECT ARG... = VALUE" with line breaks in VALUE written as \n.
std::string PrintedQuery(const std::string& subject, const std::vector<std::string>& args,
                         const std::string& value);

}  // namespace redline::app
