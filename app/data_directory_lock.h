#pragma once
// One game per data directory: a process holds an exclusive lock on
// "redline.lock" in its data directory for as long as it runs, so a second
// game started on the same directory refuses to start instead of both
// overwriting each other's progress. The lock is the kernel's (flock), so it
// goes with the process however the process ends.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace redline::app {

inline constexpr const char* kLockFileName = "redline.lock";

// what() names the directory and the cause.
class DataDirectoryLockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataDirectoryLock {
 public:
  // Takes the lock without waiting; throws DataDirectoryLockError when
  // another process holds it or the lock file cannot be made.
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace redline::app
