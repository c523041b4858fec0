/*
 * Ties the lock to an open descriptor: Acquire opens the file, locks it and hands the descriptor
 * to the returned object, whose destructor closes it and so lets go. The directory must already
 * exist, and the lock file stays behind.
 */
#include "app/data_directory_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace redline::app {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
  const std::filesystem::path file = directory / kLockFileName;
  // O_NONBLOCK: something other than a file put there must not stall the start.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0600);
  if (fd < 0) {
    throw DataDirectoryLockError(
        fmt::format("cannot create the lock file {}: {}", file.string(), std::strerror(errno)));
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    // With LOCK_NB, flock gives this code when the lock is already held elsewhere.
    if (error == EWOULDBLOCK) {
      throw DataDirectoryLockError(fmt::format(
          "another redline is already running on the data directory {}; close it or pass another --data-dir",
          directory.string()));
    }
    throw DataDirectoryLockError(fmt::format("cannot lock {}: {}", file.string(), std::strerror(error)));
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
  ::close(fd_);
}

}  // namespace redline::app
