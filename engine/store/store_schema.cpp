#include "engine/store/store_schema.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "engine/store/preference_store.h"
#include "engine/store/sqlite_call.h"

namespace redline::store_detail {
namespace {

// Reads the first column of every row. The cause is SQLite's message alone:
// for a damaged file that is what the player's report should show.
std::vector<std::string> QueryTexts(sqlite3* db, const std::filesystem::path& file, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  std::vector<std::string> rows;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    rc = SQLITE_OK;
  }
  std::string cause = rc == SQLITE_DONE ? std::string() : LastError(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw StoreError(file, cause);
  return rows;
}

int QueryInt(sqlite3* db, const std::filesystem::path& file, const char* sql) {
  std::vector<std::string> rows = QueryTexts(db, file, sql);
  return rows.empty() ? 0 : std::stoi(rows.front());
}

}  // namespace

int InspectExistingFile(sqlite3* db, const std::filesystem::path& file) {
  // The first read parses the header: garbage fails here with SQLite's
  // "file is not a database".
  int applicationId = QueryInt(db, file, "PRAGMA application_id");
  int version = QueryInt(db, file, "PRAGMA user_version");
  std::vector<std::string> tables =
      QueryTexts(db, file, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");

  if (applicationId != kApplicationId) {
    // A file left by a store killed before its first commit has nothing in
    // it; that one is ours to set up.
    if (applicationId == 0 && version == 0 && tables.empty()) return 0;
    throw StoreError(file, fmt::format("not a preference store (application id {:#x}, tables: {})",
                                       static_cast<unsigned>(applicationId),
                                       tables.empty() ? "none" : fmt::format("{}", fmt::join(tables, ", "))));
  }
  if (version > kSchemaVersion) {
    throw StoreError(file, fmt::format("schema version {} is newer than this build understands ({})", version,
                                       kSchemaVersion));
  }
  // A store of ours has its table; without it the setters could not work,
  // and the file must be refused before anything changes it.
  if (version >= 1) {
    sqlite3_stmt* probe = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM preferences", -1, &probe, nullptr);
    std::string cause = rc == SQLITE_OK ? std::string() : LastError(db);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) throw StoreError(file, fmt::format("not a usable preference store: {}", cause));
  }
  // Reads every page, so a truncated or damaged file is refused now rather
  // than failing on some later read.
  std::vector<std::string> problems = QueryTexts(db, file, "PRAGMA quick_check");
  if (problems.size() != 1 || problems.front() != "ok") {
    throw StoreError(file, fmt::format("database disk image is malformed: {}",
                                       problems.empty() ? "no check result" : problems.front()));
  }
  return version;
}

void ConfigureConnection(sqlite3* db, const std::filesystem::path& file, bool exclusive) {
  // Set before the journal mode, so the WAL keeps its index in this
  // process's memory instead of a shared-memory file.
  if (exclusive) Exec(db, file, "PRAGMA locking_mode = EXCLUSIVE");
  std::vector<std::string> mode = QueryTexts(db, file, "PRAGMA journal_mode = WAL");
  if (mode.empty() || mode.front() != "wal") {
    throw StoreError(file, fmt::format("cannot use a WAL journal (journal mode stays \"{}\")",
                                       mode.empty() ? "unknown" : mode.front()));
  }
  // Trade-off chosen: in WAL mode, NORMAL writes each commit to the WAL file
  // without an fsync. A commit that returned survives the death of the
  // process (the OS holds the bytes) but may be lost on power loss or an OS
  // crash; the file stays consistent either way. FULL would fsync every
  // setter, which costs milliseconds per write on phones.
  Exec(db, file, "PRAGMA synchronous = NORMAL");
  // A second process on the same file (a checkpoint, a tool) briefly holds
  // the lock; waiting beats failing the write.
  sqlite3_busy_timeout(db, 2000);
}

void Migrate(sqlite3* db, const std::filesystem::path& file, int fromVersion) {
  if (fromVersion >= kSchemaVersion) return;
  Exec(db, file, "BEGIN IMMEDIATE");
  try {
    if (fromVersion < 1) {
      // Two value columns keep the kinds apart: exactly one is set, and a
      // getter of the other kind sees the key as missing.
      Exec(db, file,
           "CREATE TABLE IF NOT EXISTS preferences ("
           " key TEXT PRIMARY KEY NOT NULL,"
           " int_value INTEGER,"
           " text_value TEXT,"
           " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
           ") WITHOUT ROWID");
    }
    Exec(db, file, fmt::format("PRAGMA application_id = {}", kApplicationId).c_str());
    Exec(db, file, fmt::format("PRAGMA user_version = {}", kSchemaVersion).c_str());
    Exec(db, file, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace redline::store_detail
