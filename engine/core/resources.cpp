#include "engine/core/resources.h"

#include <cstdlib>
#include <system_error>

#include "redline/source_paths.h"
#include "toolkit/base/bounded_file.h"

namespace redline::resources {
namespace {

std::filesystem::path& OverrideRoot() {
  static std::filesystem::path root;
  return root;
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::filesystem::path ResolveRoot(const RootCandidates& candidates) {
  // Taken without checking that it exists, so a mistyped value shows only when a file is loaded.
  if (!candidates.fromEnvironment.empty()) return candidates.fromEnvironment;
  if (!candidates.executableDir.empty()) {
    std::error_code ec;
    for (const char* relative : {"assets", REDLINE_INSTALLED_ASSETS_FROM_BIN}) {
      auto folder = (candidates.executableDir / relative).lexically_normal();
      // With ec passed, a folder that cannot be examined counts as absent instead of throwing.
      if (std::filesystem::is_directory(folder, ec)) return folder;
    }
  }
  return candidates.sourceTree;
}

std::filesystem::path Root() {
  if (!OverrideRoot().empty()) return OverrideRoot();
  const char* env = std::getenv("REDLINE_ASSETS");
  return ResolveRoot({env ? env : "", ExecutableDir(), REDLINE_ASSETS_DIR});
}

void SetRoot(std::filesystem::path root) {
  OverrideRoot() = std::move(root);
}

std::filesystem::path PathOf(std::string_view relativePath) {
  return Root() / relativePath;
}

std::optional<std::string> LoadText(std::string_view relativePath, std::string* error) {
  try {
    return toolkit::ReadBoundedFile(PathOf(relativePath));
  } catch (const toolkit::FileReadError& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

}  // namespace redline::resources
