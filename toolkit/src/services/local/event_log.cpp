/*
 * Keeps analytics events as printed lines in memory and, when a database is given and usable, as
 * rows of an SQLite table. Append writes the memory line first and then inserts the row, so a
 * storage failure costs persistence but not the line. Rows are grouped by a run number chosen once
 * when the storage opens, and saved runs are read back through the same PrintedLine formatting.
 */
#include "toolkit/services/local/event_log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "host/toolkit_log.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit::local {
namespace {

// Copies the connection's message at once, because SQLite may overwrite that text on the next
// call.
class SqliteFailure : public std::runtime_error {
 public:
  explicit SqliteFailure(sqlite3* db) : std::runtime_error(sqlite3_errmsg(db)) {}
};

// SQLITE_ROW and SQLITE_DONE are normal results of sqlite3_step, so they pass along with
// SQLITE_OK.
void Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw SqliteFailure(db);
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

StatementPtr Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  Check(db, sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr));
  return StatementPtr(stmt);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
// explicit size keeps NUL bytes inside the value.
void BindText(sqlite3* db, sqlite3_stmt* stmt, int index, std::string_view text) {
  Check(db, sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // Sized copy: values may hold NUL bytes.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return std::string(text != nullptr ? text : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// A transaction someone left open on the shared connection would hold the
// row back until it ends, so Append would return before the event is safe.
void CheckCommitsAlone(sqlite3* db) {
  // SQLite turns autocommit off between BEGIN and COMMIT or ROLLBACK, so zero means a transaction
  // is open.
  if (sqlite3_get_autocommit(db) == 0) {
    throw std::runtime_error("a transaction is open on the connection, so the event would not be committed");
  }
}

}  // namespace

class EventLog::Storage {
 public:
  Storage(sqlite3* db, std::string file) : db_(db), file_(std::move(file)) {
    CheckCommitsAlone(db_);
    // The table has to exist before the statements below are prepared, since preparing against a
    // missing table fails.
    Check(db_, sqlite3_exec(db_,
                            "CREATE TABLE IF NOT EXISTS analytics_events ("
                            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                            " run INTEGER NOT NULL,"
                            " service TEXT NOT NULL,"
                            " event TEXT NOT NULL,"
                            " detail TEXT NOT NULL,"
                            " toolkit_time_ms INTEGER NOT NULL)",
                            nullptr, nullptr, nullptr));
    // MAX over an empty table is NULL; COALESCE turns it into 0, so the first run in a new file is
    // 1. With a highest stored run of 7, this run is 8.
    StatementPtr lastRun = Prepare(db_, "SELECT COALESCE(MAX(run), 0) FROM analytics_events");
    Check(db_, sqlite3_step(lastRun.get()));
    // A stored maximum (a hand-edited or corrupt file) stays the run number
    // instead of overflowing: this run then shares it with the earlier one.
    const std::int64_t last = sqlite3_column_int64(lastRun.get(), 0);
    run_ = last < std::numeric_limits<std::int64_t>::max() ? last + 1 : last;
    insert_ = Prepare(db_,
                      "INSERT INTO analytics_events (run, service, event, detail, toolkit_time_ms)"
                      " VALUES (?1, ?2, ?3, ?4, ?5)");
    selectRun_ =
        Prepare(db_, "SELECT service, event, detail FROM analytics_events WHERE run = ?1 ORDER BY id");
  }

  void Insert(const EventRecord& record, const std::string& detail) {
    CheckCommitsAlone(db_);
    sqlite3_stmt* stmt = insert_.get();
    // The statement is reused for the next event. Without the reset after a failure as well, later
    // binds on it would be refused.
    auto reset = [stmt] {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    };
    try {
      auto sinceEpoch = ToolkitClock::Now().time_since_epoch();
      Check(db_, sqlite3_bind_int64(stmt, 1, run_));
      BindText(db_, stmt, 2, record.service);
      BindText(db_, stmt, 3, record.name);
      BindText(db_, stmt, 4, detail);
      Check(db_, sqlite3_bind_int64(
                     stmt, 5, std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count()));
      Check(db_, sqlite3_step(stmt));
    } catch (...) {
      reset();
      throw;
    }
    reset();
  }

  // Rows come back in insertion order by id. The statement is reset before the result code is
  // checked, so a failed read also leaves it ready for the next one.
  std::vector<std::string> Read(std::int64_t run) const {
    sqlite3_stmt* stmt = selectRun_.get();
    std::vector<std::string> lines;
    Check(db_, sqlite3_bind_int64(stmt, 1, run));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      lines.push_back(PrintedLine(ColumnText(stmt, 0), ColumnText(stmt, 1), ColumnText(stmt, 2)));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    Check(db_, rc);
    return lines;
  }

  std::int64_t run() const { return run_; }
  const std::string& file() const { return file_; }

 private:
  // Borrowed: the connection is not closed here and must outlive the prepared statements below.
  sqlite3* db_;
  std::string file_;
  std::int64_t run_ = 0;
  StatementPtr insert_;
  StatementPtr selectRun_;
};

EventLog::EventLog() = default;

EventLog::EventLog(const EventDatabase& database) {
  try {
    // If the constructor throws, storage_ stays null, and the other methods take that as
    // memory-only mode.
    storage_ = std::make_unique<Storage>(database.connection, database.file);
  } catch (const std::exception& error) {
    log::Error("[EventLog] cannot keep analytics events in \"{}\": {}; they stay in memory for this run",
               database.file, error.what());
  }
}

EventLog::~EventLog() = default;
EventLog::EventLog(EventLog&&) noexcept = default;
EventLog& EventLog::operator=(EventLog&&) noexcept = default;

void EventLog::Append(const EventRecord& record) {
  std::string detail = record.Detail();
  lines_.push_back(PrintedLine(record.service, record.name, detail));
  if (!storage_) return;
  try {
    storage_->Insert(record, detail);
  } catch (const std::exception& error) {
    // A full disk fails every event the same way: one line per cause, not one per event.
    if (!reportedFailures_.insert(error.what()).second) return;
    log::Error("[EventLog] cannot save the event \"{} {}\" in \"{}\": {}; later events failing the same way "
               "are not logged",
               record.service, record.name, storage_->file(), error.what());
  }
}

// Returns 0 when nothing is being stored.
std::int64_t EventLog::Run() const {
  return storage_ ? storage_->run() : 0;
}

// Unlike Append, this lets a database error reach the caller.
std::vector<std::string> EventLog::SavedLines(std::int64_t run) const {
  return storage_ ? storage_->Read(run) : std::vector<std::string>{};
}

}  // namespace redline::toolkit::local
