/*
 * Turns SQLite result codes into StoreError. A Statement is compiled once and reused through
 * short-lived StatementUse objects that bind, step and finally reset it, so two uses of one
 * Statement must not overlap. Column pointers die with that reset, so callers copy the data first.
 */
#include "engine/store/sqlite_call.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/store/preference_store.h"

namespace redline::store_detail {

std::string LastError(sqlite3* db) {
  if (db == nullptr) return "out of memory";
  std::string message = sqlite3_errmsg(db);
  // The OS error is only meaningful for failures that came from the OS;
  // otherwise it may be left over from an earlier, harmless call.
  int primary = sqlite3_errcode(db) & 0xff;
  // The mask above strips extended codes to their primary one: SQLITE_IOERR_WRITE, 778, becomes
  // 10, SQLITE_IOERR.
  bool fromOs = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL;
  if (int osError = sqlite3_system_errno(db); fromOs && osError != 0) {
    message += fmt::format(" ({})", std::strerror(osError));
  }
  return message;
}

void Exec(sqlite3* db, const std::filesystem::path& file, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string cause = error != nullptr ? error : LastError(db);
    sqlite3_free(error);
    throw StoreError(file, cause);
  }
}

Statement::Statement(sqlite3* db, const std::filesystem::path& file, const char* sql) {
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
    throw StoreError(file, fmt::format("cannot prepare \"{}\": {}", sql, LastError(db)));
  }
}

Statement::~Statement() {
  // Must run before the connection closes for good.
  sqlite3_finalize(stmt_);
}

StatementUse::StatementUse(const Statement& statement, sqlite3* db, const std::filesystem::path& file)
    : stmt_(statement.get()), db_(db), file_(file) {}

StatementUse::~StatementUse() {
  // Reset repeats the error of a failed step, which Step has already thrown, so its result is
  // ignored. It also keeps the bindings, hence the separate clear.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

StatementUse& StatementUse::Bind(int index, std::string_view text) {
  // An empty view may have a null data pointer, which SQLite would bind as
  // NULL; "" keeps it an empty text.
  const char* data = text.empty() ? "" : text.data();
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive this call.
  CheckBind(sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

StatementUse& StatementUse::Bind(int index, int value) {
  CheckBind(sqlite3_bind_int(stmt_, index, value));
  return *this;
}

bool StatementUse::Step(std::string_view action, std::optional<std::string_view> key) {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Passed on alone as the reason too, so the same failure on different keys counts as one when
  // the store logs once per reason.
  std::string cause = LastError(db_);
  if (key) throw StoreError(file_, fmt::format("{} \"{}\": {}", action, *key, cause), cause);
  throw StoreError(file_, fmt::format("{}: {}", action, cause), cause);
}

void StatementUse::CheckBind(int rc) {
  if (rc != SQLITE_OK) throw StoreError(file_, fmt::format("cannot bind a value: {}", LastError(db_)));
}

}  // namespace redline::store_detail
