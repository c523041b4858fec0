#include "engine/core/resources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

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
  const auto path = PathOf(relativePath);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    if (error) *error = path.string() + ": read failed";
    return std::nullopt;
  }
  return text.str();
}

}  // namespace redline::resources
