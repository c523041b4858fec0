#include "engine/core/resources.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/bounded_file.h"
#include "redline/source_paths.h"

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

std::filesystem::path Root() {
  if (!OverrideRoot().empty()) return OverrideRoot();
  if (const char* env = std::getenv("REDLINE_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (auto beside = ExecutableDir() / "assets"; std::filesystem::is_directory(beside, ec)) return beside;
  return REDLINE_ASSETS_DIR;
}

void SetRoot(std::filesystem::path root) {
  OverrideRoot() = std::move(root);
}

std::filesystem::path PathOf(std::string_view relativePath) {
  return Root() / relativePath;
}

std::optional<std::string> LoadText(std::string_view relativePath, std::string* error) {
  try {
    return ReadBoundedFile(PathOf(relativePath));
  } catch (const FileReadError& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

}  // namespace redline::resources
