#pragma once
// Designer data by path, relative to the assets folder
// (for example "Resources/CorvoGames/SdkKeySettings.json").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace redline::resources {

// The assets folder: $REDLINE_ASSETS if set, else the one next to the
// executable (installed layout), else the source tree's.
std::filesystem::path Root();
void SetRoot(std::filesystem::path root);  // tests and tools

std::filesystem::path PathOf(std::string_view relativePath);
// The whole text of the file, or nothing when it is missing, unreadable, not
// a regular file or larger than kMaxDataFileBytes; `error` (if given) then
// names the path and the cause.
std::optional<std::string> LoadText(std::string_view relativePath, std::string* error = nullptr);

}  // namespace redline::resources
