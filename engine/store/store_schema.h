#pragma once
// The layout of the save file and the steps that bring a file up to it.
#include <sqlite3.h>

#include <filesystem>

namespace redline::store_detail {

// Bumped whenever the layout changes; Migrate learns the step from the
// previous version. Kept in PRAGMA user_version.
inline constexpr int kSchemaVersion = 1;
// Marks a file as ours (PRAGMA application_id), so someone else's SQLite file
// is refused instead of having a table added to it. "RDLN".
inline constexpr int kApplicationId = 0x52444c4e;

// Checks an existing, non-empty file without writing to it and returns its
// schema version (0 for an SQLite file with nothing in it yet). Throws
// StoreError when it is not a database, is damaged, belongs to someone else or
// was written by a newer build.
int InspectExistingFile(sqlite3* db, const std::filesystem::path& file);

// WAL journal and the durability level, see the definition for the trade-off;
// `exclusive` holds the file locks for the connection's whole life.
void ConfigureConnection(sqlite3* db, const std::filesystem::path& file, bool exclusive);

// Brings a file from `fromVersion` to kSchemaVersion in one transaction.
void Migrate(sqlite3* db, const std::filesystem::path& file, int fromVersion);

}  // namespace redline::store_detail
