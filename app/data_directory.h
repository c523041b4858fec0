#pragma once
// Where the save file and the log live when --data-dir is not given.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace redline::app {

// Reads an environment variable; nothing when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// $XDG_DATA_HOME/redline when XDG_DATA_HOME is an absolute path (the XDG
// rules ignore a relative or empty one), else $HOME/.local/share/redline;
// nothing when neither is usable.
std::optional<std::filesystem::path> DefaultDataDirectory(const EnvironmentLookup& environment);

// Creates `directory` and any missing folder above it, each 0700 whatever the
// umask (the save and the log are the player's alone). Folders that exist
// keep their mode. Returns the cause of a failure, empty on success.
std::string CreatePrivateDirectory(const std::filesystem::path& directory);

// The process environment.
std::optional<std::string> ProcessEnvironment(const char* name);

}  // namespace redline::app
