#pragma once
// Thin helpers over the SQLite C API for the store: every failure becomes a
// StoreError that names the file and carries SQLite's own message.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace redline::store_detail {

// SQLite's message for the last failure on db, with the OS error when there
// is one ("unable to open database file (Permission denied)").
std::string LastError(sqlite3* db);

// Runs statements that return no rows we need. Throws StoreError on failure.
void Exec(sqlite3* db, const std::filesystem::path& file, const char* sql);

// One prepared statement, kept for the connection's lifetime.
class Statement {
 public:
  Statement(sqlite3* db, const std::filesystem::path& file, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Binds parameters for one use of a statement and resets it afterwards, so a
// failed step never leaves the statement half-used for the next caller.
class StatementUse {
 public:
  StatementUse(const Statement& statement, sqlite3* db, const std::filesystem::path& file);
  ~StatementUse();
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  StatementUse& Bind(int index, std::string_view text);
  StatementUse& Bind(int index, int value);
  // True when a row is ready, false when done. Otherwise throws StoreError
  // saying `action` and the quoted key (if any) before SQLite's message; the
  // text is built only then, keeping the hot path free of allocations.
  bool Step(std::string_view action, std::optional<std::string_view> key = std::nullopt);

  sqlite3_stmt* get() const { return stmt_; }

 private:
  void CheckBind(int rc);
  sqlite3_stmt* stmt_;
  sqlite3* db_;
  const std::filesystem::path& file_;
};

}  // namespace redline::store_detail
