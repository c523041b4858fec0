#pragma once
// The two ways a script line can fail. Command handlers throw them with just
// the cause; the parser and the runner add where it happened.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace redline::app {

// Where a script line is: file name, 1-based line number and the line's text
// (comment and outer whitespace removed).
struct ScriptLocation {
  std::string source;
  int line = 0;
  std::string text;
};

// A script that cannot run: unknown command, wrong argument count, malformed
// number, unreadable file, or (at run time) an object the script names that
// does not exist. Exit status 2.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(std::string cause);
  ScriptError(std::string cause, ScriptLocation where);

  const std::string& cause() const { return cause_; }
  const std::optional<ScriptLocation>& where() const { return where_; }

 private:
  std::string cause_;
  std::optional<ScriptLocation> where_;
};

// An `expect` whose printed form differs from the expected value. Exit status 1.
class ExpectFailure : public std::runtime_error {
 public:
  ExpectFailure(std::string expected, std::string actual);
  const std::string& expected() const { return expected_; }
  const std::string& actual() const { return actual_; }

 private:
  std::string expected_;
  std::string actual_;
};

// The run cannot go on for a reason outside the script (its progress is no
// longer being saved). Exit status 3.
class RunAbandoned : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Messages quote at most this much of a line, so a huge line (a binary file
// read as a script) does not flood the terminal.
inline constexpr std::size_t kMaxQuotedLineChars = 80;

// `text`, cut to kMaxQuotedLineChars bytes (never inside a UTF-8 character)
// with "..." after it when it was longer.
std::string QuotedLine(std::string_view text);

// "FILE:LINE: CAUSE in \"TEXT\"", the form every located message takes.
std::string DescribeAt(const ScriptLocation& where, const std::string& cause);

}  // namespace redline::app
