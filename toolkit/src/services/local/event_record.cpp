/*
 * Builds one analytics event as ordered words and name=value fields, then flattens it to text. The
 * typed Field overloads turn their value into text and end in the string one, which copies it, and
 * they return the record so calls can be chained.
 */
#include "toolkit/services/local/event_record.h"

#include <fmt/format.h>

#include "toolkit/base/control_characters.h"

namespace redline::toolkit::local {

EventRecord& EventRecord::Word(std::string_view word) {
  words.emplace_back(word);
  return *this;
}

EventRecord& EventRecord::Field(std::string_view fieldName, std::string_view value) {
  fields.emplace_back(std::string(fieldName), std::string(value));
  return *this;
}

// The temporary string lives until the full call ends, by which time the inner overload has copied
// it.
EventRecord& EventRecord::Field(std::string_view fieldName, std::int64_t value) {
  return Field(fieldName, std::string_view(std::to_string(value)));
}

EventRecord& EventRecord::Field(std::string_view fieldName, double value) {
  return Field(fieldName, std::string_view(NumberText(value)));
}

EventRecord& EventRecord::Field(std::string_view fieldName, bool value) {
  return Field(fieldName, std::string_view(value ? "true" : "false"));
}

// Words come before fields, joined by single spaces: word "Start" and field level=3 give "Start
// level=3". Values are not quoted.
std::string EventRecord::Detail() const {
  std::string detail;
  bool first = true;
  auto separate = [&detail, &first] {
    if (!first) detail += ' ';
    first = false;
  };
  for (const std::string& word : words) {
    separate();
    detail += word;
  }
  for (const auto& [fieldName, value] : fields) {
    separate();
    detail += fieldName;
    detail += '=';
    detail += value;
  }
  return detail;
}

std::string NumberText(double value) {
  return fmt::format("{}", value);
}

std::string PrintedLine(std::string_view service, std::string_view name, std::string_view detail) {
  std::string line;
  // The extra 2 is for the two separating spaces.
  line.reserve(service.size() + name.size() + detail.size() + 2);
  line.append(service).append(" ").append(name);
  if (!detail.empty()) line.append(" ").append(detail);
  // A remote value (an A/B test id) is printed by scripts to a terminal.
  return EscapeControlCharacters(line);
}

}  // namespace redline::toolkit::local
