/*
 * Turns script text into a list of steps that can be run later. Text is cut into lines, each line
 * loses its comment and outer blanks, and what remains is split into words, matched against the
 * registry and handed to the command's own parser, which returns the action to store. The first
 * bad line throws, so a caller gets a complete script or none.
 */
#include "app/automation/script.h"

#include <fmt/format.h>

#include "toolkit/base/bounded_file.h"

namespace redline::app {
namespace {

// Newline is left out because ParseScript has already split on it; '\r' is included, so lines
// ending in "\r\n" parse like the others.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view StripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}


// Splits on whitespace, remembering where each word starts.
void SplitWords(std::string_view text, std::vector<std::string>& words, std::vector<std::size_t>& offsets) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    // Trailing blanks end the loop here rather than adding an empty word.
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    words.emplace_back(text.substr(start, i - start));
    offsets.push_back(start);
  }
}

std::string UsageOf(const CommandDefinition& definition) {
  return definition.usage.empty() ? definition.name : definition.name + " " + definition.usage;
}

ScriptStep ParseLine(std::string_view text, ScriptLocation where, const CommandRegistry& commands) {
  std::vector<std::string> words;
  std::vector<std::size_t> offsets;
  SplitWords(text, words, offsets);

  std::size_t nameWords = 0;
  const CommandDefinition* definition = commands.Find(words, nameWords);
  if (definition == nullptr) throw ScriptError("unknown command", std::move(where));

  CommandArgs args;
  args.words.assign(words.begin() + long(nameWords), words.end());
  if (!args.words.empty()) {
    // Offsets are rebased from the line to the argument text. In "expect store KEY = 5" with a
    // two-word name, KEY starts at 13 and "=" at 17, so they become 0 and 4.
    const std::size_t base = offsets[nameWords];
    // This views the caller's script text, which LoadScript frees on return, so an action must
    // copy whatever it keeps from it.
    args.text = text.substr(base);
    for (std::size_t i = nameWords; i < offsets.size(); ++i) args.offsets.push_back(offsets[i] - base);
  }
  // kAnyArgCount is tested first because -1 cast to size_t would be a huge count.
  if (definition->argCount != kAnyArgCount && args.words.size() != std::size_t(definition->argCount)) {
    throw ScriptError(
        fmt::format("'{}' takes {} argument{}, got {} (usage: {})", definition->name, definition->argCount,
                    definition->argCount == 1 ? "" : "s", args.words.size(), UsageOf(*definition)),
        std::move(where));
  }

  ScriptStep step;
  try {
    step.action = definition->parse(args);
  } catch (const ScriptError& error) {
    // Command parsers know only the cause, so the error is rethrown with the line's location.
    throw ScriptError(error.cause(), std::move(where));
  }
  step.where = std::move(where);
  step.command = definition->name;
  step.args = std::move(args.words);
  return step;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

Script ParseScript(std::string_view text, std::string source, const CommandRegistry& commands) {
  Script script;
  script.source = std::move(source);
  int lineNumber = 0;
  // Empty text still makes one pass, which yields no step; a final newline does not count as an
  // extra line.
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

    const std::string_view command = Trim(StripComment(line));
    if (command.empty()) continue;
    script.steps.push_back(
        ParseLine(command, ScriptLocation{script.source, lineNumber, std::string(command)}, commands));
  }
  return script;
}

Script LoadScript(const std::filesystem::path& file, const CommandRegistry& commands) {
  std::string text;
  try {
    text = toolkit::ReadBoundedFile(file, kMaxScriptBytes);
  } catch (const toolkit::FileReadError& error) {
    // Carries no location, since no line has been read yet.
    throw ScriptError(fmt::format("cannot read script {}", error.what()));
  }
  return ParseScript(text, file.string(), commands);
}

}  // namespace redline::app
