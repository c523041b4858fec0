/*
 * Picks the default data folder from what the given lookup returns, and creates owner-only
 * folders, handing back a failed mkdir or chmod as text.
 */
#include "app/data_directory.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace redline::app {

std::optional<std::filesystem::path> DefaultDataDirectory(const EnvironmentLookup& environment) {
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "redline";
  if (auto home = environment("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".local" / "share" / "redline";
  return std::nullopt;
}

std::string CreatePrivateDirectory(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> missing;
  std::error_code error;
  // With only /a present, /a/b/c fills missing with /a/b/c, then /a/b; the loop below runs
  // backwards so each parent exists before its child.
  for (std::filesystem::path at = directory; !at.empty() && !std::filesystem::exists(at, error);
       at = at.parent_path()) {
    missing.push_back(at);
    // The root is its own parent, so the climb has to stop there.
    if (at == at.parent_path()) break;
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    const std::string which = *folder == directory ? std::string() : fmt::format(" (at {})", folder->string());
    // EEXIST is no failure: a missing /a/b/ is listed both as /a/b/ and as /a/b, so the second
    // mkdir finds it made.
    if (mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno) + which;
    // mkdir's mode passes through the umask, which may take the owner's rights.
    if (chmod(folder->c_str(), 0700) != 0) return std::strerror(errno) + which;
  }
  return {};
}

std::optional<std::string> ProcessEnvironment(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

}  // namespace redline::app
