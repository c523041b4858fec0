#pragma once
// Designer data by path, relative to the assets folder
// (for example "Resources/CorvoGames/SdkKeySettings.json").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace redline::resources {

// Where an assets folder may be, for ResolveRoot.
struct RootCandidates {
  std::filesystem::path fromEnvironment;  // $REDLINE_ASSETS; empty when unset
  std::filesystem::path executableDir;    // the running executable's folder
  std::filesystem::path sourceTree;       // the source tree's, compiled in
};

// The first of: the environment's folder; "assets" beside the executable;
// the installed layout's folder relative to the executable
// (<prefix>/bin/redline -> <prefix>/share/redline/assets); the source tree's.
std::filesystem::path ResolveRoot(const RootCandidates& candidates);

// The assets folder: SetRoot's if given, else ResolveRoot for this process.
std::filesystem::path Root();
void SetRoot(std::filesystem::path root);  // tests and tools

std::filesystem::path PathOf(std::string_view relativePath);
// The whole text of the file, or nothing when it is missing, unreadable, not
// a regular file or larger than toolkit::kMaxDataFileBytes; `error` (if given) then
// names the path and the cause.
std::optional<std::string> LoadText(std::string_view relativePath, std::string* error = nullptr);

}  // namespace redline::resources
