#pragma once
// One event a stand-in service recorded, and how it reads as a line:
// "{service} {name} {word}... {field}={value}...", words and fields in the
// order they were added. The printed form holds nothing that changes from
// run to run, so automation scripts can compare it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace redline::toolkit::local {

struct EventRecord {
  std::string service;  // "ads", "game_analytics", "attribution", "platform_analytics", "prompts"
  std::string name;
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> fields;

  EventRecord& Word(std::string_view word);
  EventRecord& Field(std::string_view fieldName, std::string_view value);
  EventRecord& Field(std::string_view fieldName, std::int64_t value);
  EventRecord& Field(std::string_view fieldName, double value);
  EventRecord& Field(std::string_view fieldName, bool value);
  // Keeps string literals from choosing the bool overload.
  EventRecord& Field(std::string_view fieldName, const char* value) {
    return Field(fieldName, std::string_view(value));
  }

  // Everything after "{service} {name}", exactly as given (no escaping).
  std::string Detail() const;
};

// The shortest text that reads back as the same double ("0.01", "75",
// "1e-07"); independent of the locale.
std::string NumberText(double value);

// The one-line printed form: line breaks inside values become "\n" and "\r".
std::string PrintedLine(std::string_view service, std::string_view name, std::string_view detail);

}  // namespace redline::toolkit::local
