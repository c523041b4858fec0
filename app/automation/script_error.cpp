#include "app/automation/script_error.h"

#include <fmt/format.h>

#include <utility>

namespace redline::app {

ScriptError::ScriptError(std::string cause) : std::runtime_error(cause), cause_(std::move(cause)) {}

ScriptError::ScriptError(std::string cause, ScriptLocation where)
    : std::runtime_error(DescribeAt(where, cause)), cause_(std::move(cause)), where_(std::move(where)) {}

ExpectFailure::ExpectFailure(std::string expected, std::string actual)
    : std::runtime_error(fmt::format("expected \"{}\", got \"{}\"", expected, actual)),
      expected_(std::move(expected)),
      actual_(std::move(actual)) {}

std::string DescribeAt(const ScriptLocation& where, const std::string& cause) {
  return fmt::format("{}:{}: {} in \"{}\"", where.source, where.line, cause, where.text);
}

}  // namespace redline::app
