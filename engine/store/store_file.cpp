#include "engine/store/store_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/store/preference_store.h"

namespace redline::store_detail {

void CheckPath(const std::filesystem::path& file) {
  if (file.empty()) throw StoreError(file, "no file name given");
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (std::filesystem::is_directory(status)) throw StoreError(file, "is a directory, not a file");
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw StoreError(file, "is not a regular file (a pipe, a device or a socket)");
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
      throw StoreError(file, fmt::format("cannot create the folder \"{}\": {}", file.parent_path().string(),
                                         error.message()));
    }
  }
  // The journal files live beside the store, so its folder must take new
  // files; SQLite would only say "readonly database" or "unable to open".
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    throw StoreError(file,
                     fmt::format("the folder \"{}\" is not writable ({}), so progress could not be saved",
                                 folder.string(), std::strerror(errno)));
  }
}

// What SQLite's first bytes must be. SQLite itself takes a file of a single
// byte for an empty database and would write a new store over it; and it
// opens a file whose format bytes it does not know read-only, which it would
// only report as a read-only database.
void CheckHeader(const std::filesystem::path& file) {
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  constexpr std::size_t kWriteVersionByte = 18;
  constexpr std::size_t kReadVersionByte = 19;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw StoreError(file, fmt::format("cannot read the file: {}", std::strerror(errno)));
  std::array<unsigned char, 100> header{};
  const ssize_t got = ::read(fd, header.data(), header.size());
  const int readError = errno;
  ::close(fd);
  if (got < 0) throw StoreError(file, fmt::format("cannot read the file: {}", std::strerror(readError)));
  const auto size = static_cast<std::size_t>(got);
  if (std::string_view(reinterpret_cast<const char*>(header.data()), std::min(size, kMagic.size())) != kMagic) {
    std::error_code ignored;
    throw StoreError(file, fmt::format("file is not a database ({} bytes without SQLite's header)",
                                       std::filesystem::file_size(file, ignored)));
  }
  // 1: rollback journal, 2: WAL; anything else is a damaged (or future) header.
  for (const std::size_t at : {kWriteVersionByte, kReadVersionByte}) {
    if (size <= at) break;  // a cut header: the inspection reports it malformed
    if (header[at] != 1 && header[at] != 2) {
      throw StoreError(file, fmt::format("the database header is damaged: its {} version byte (offset {}) is {}, "
                                         "not 1 or 2",
                                         at == kWriteVersionByte ? "write" : "read", at, int(header[at])));
    }
  }
}

// A new store file is the player's alone, whatever the umask: SQLite gives
// its journal files the same mode.
void CreatePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return;  // the empty file a killed start left
    throw StoreError(file, fmt::format("cannot create the file: {}", std::strerror(errno)));
  }
  const bool modeSet = fchmod(fd, 0600) == 0;
  const int error = errno;
  ::close(fd);
  if (!modeSet) throw StoreError(file, fmt::format("cannot make the file private: {}", std::strerror(error)));
}

}  // namespace redline::store_detail
