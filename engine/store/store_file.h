#pragma once
// Checks of the save file and its folder made before SQLite sees them, so a
// file that is not a usable store is refused by name and cause, untouched.
#include <filesystem>

namespace redline::store_detail {

// Refuses what SQLite would otherwise report vaguely, create, or block on: no
// name, a directory, a pipe or device, a folder that takes no new files.
// Creates missing folders.
void CheckPath(const std::filesystem::path& file);

// Refuses an existing file without SQLite's header or with version bytes
// SQLite does not know, and one that cannot be read (with the OS cause).
void CheckHeader(const std::filesystem::path& file);

// Creates the empty file of a new store, 0600 whatever the umask (SQLite
// gives the journal files the same mode). An existing file is left alone.
void CreatePrivateFile(const std::filesystem::path& file);

}  // namespace redline::store_detail
