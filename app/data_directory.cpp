/*
 * Picks the default data directory from variables read through the caller's lookup, so the rule
 * itself never touches the process environment.
 */
#include "app/data_directory.h"

#include <cstdlib>

namespace redline::app {

std::optional<std::filesystem::path> DefaultDataDirectory(const EnvironmentLookup& environment) {
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "redline";
  if (auto home = environment("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "share" / "redline";
  return std::nullopt;
}

std::optional<std::string> ProcessEnvironment(const char* name) {
  // getenv returns null only for an unset variable; an empty one comes back as an empty string.
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

}  // namespace redline::app
