#include "engine/store/preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/sqlite_call.h"
#include "engine/store/store_file.h"
#include "engine/store/store_schema.h"

namespace redline {

using store_detail::Statement;
using store_detail::StatementUse;

namespace {

PreferenceStore* installedStore = nullptr;

std::string ErrorText(const std::filesystem::path& file, const std::string& cause) {
  return fmt::format("preference store \"{}\": {}", file.string(), cause);
}

sqlite3* OpenConnection(const std::filesystem::path& file, bool create) {
  sqlite3* db = nullptr;
  // FULLMUTEX: the connection may be shared with another thread that keeps
  // its own table in the same file (see Connection()).
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string cause = store_detail::LastError(db);
    sqlite3_close(db);
    throw StoreError(file, cause);
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

}  // namespace

StoreError::StoreError(const std::filesystem::path& file, const std::string& cause, std::string reason)
    : std::runtime_error(ErrorText(file, cause)),
      file_(file),
      cause_(cause),
      reason_(reason.empty() ? cause : std::move(reason)) {}

struct PreferenceStore::Statements {
  Statements(sqlite3* db, const std::filesystem::path& file)
      : getInt(db, file, "SELECT int_value FROM preferences WHERE key = ?1 AND int_value IS NOT NULL"),
        getText(db, file, "SELECT text_value FROM preferences WHERE key = ?1 AND text_value IS NOT NULL"),
        getAny(db, file, "SELECT int_value, text_value FROM preferences WHERE key = ?1"),
        setInt(db, file,
               "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES (?1, ?2, NULL)"),
        setText(db, file,
                "INSERT OR REPLACE INTO preferences (key, int_value, text_value) VALUES (?1, NULL, ?2)"),
        deleteKey(db, file, "DELETE FROM preferences WHERE key = ?1"),
        deleteAll(db, file, "DELETE FROM preferences"),
        keys(db, file, "SELECT key FROM preferences ORDER BY key"),
        begin(db, file, "BEGIN IMMEDIATE"),
        commit(db, file, "COMMIT"),
        rollback(db, file, "ROLLBACK") {}
  Statement getInt;
  Statement getText;
  Statement getAny;
  Statement setInt;
  Statement setText;
  Statement deleteKey;
  Statement deleteAll;
  Statement keys;
  Statement begin;
  Statement commit;
  Statement rollback;
};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file, StoreSharing sharing) {
  store_detail::CheckPath(file);
  std::error_code error;
  // An empty file is what a store killed right after creating it leaves.
  bool existing =
      std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
  if (existing) {
    store_detail::CheckHeader(file);
  } else {
    store_detail::CreatePrivateFile(file);
  }
  sqlite3* db = OpenConnection(file, !existing);
  try {
    // Inspection only reads, so a file refused here is left exactly as it was.
    int version = existing ? store_detail::InspectExistingFile(db, file) : 0;
    if (sqlite3_db_readonly(db, "main") == 1) {
      const std::string why = access(file.c_str(), W_OK) != 0 ? fmt::format(" ({})", std::strerror(errno)) : "";
      throw StoreError(file, fmt::format("the file is read-only{}, so progress could not be saved", why));
    }
    store_detail::ConfigureConnection(db, file, sharing == StoreSharing::Exclusive);
    store_detail::Migrate(db, file, version);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(file, db));
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
}

PreferenceStore::PreferenceStore(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)),
      db_(db),
      statements_(std::make_unique<Statements>(db_, file_)),
      ownChangeCount_(sqlite3_total_changes64(db_)) {}

PreferenceStore::~PreferenceStore() {
  if (installedStore == this) installedStore = nullptr;
  statements_.reset();
  // close_v2 waits for statements others prepared on Connection() instead of
  // failing; the last close also checkpoints the WAL into the main file.
  if (sqlite3_close_v2(db_) != SQLITE_OK) {
    log::Error("[Store] closing \"{}\": {}", file_.string(), store_detail::LastError(db_));
  }
}

namespace {

StoredValue ColumnValue(sqlite3_stmt* statement, int column) {
  StoredValue value;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      value.kind = StoredValue::Kind::Integer;
      value.integer = sqlite3_column_int64(statement, column);
      break;
    case SQLITE_FLOAT:
      value.kind = StoredValue::Kind::Real;
      value.real = sqlite3_column_double(statement, column);
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      value.kind = sqlite3_column_type(statement, column) == SQLITE_TEXT ? StoredValue::Kind::Text
                                                                         : StoredValue::Kind::Blob;
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      const auto size = static_cast<size_t>(sqlite3_column_bytes(statement, column));
      value.bytes.assign(bytes != nullptr ? bytes : "", size);
      break;
    }
    default:
      break;
  }
  return value;
}

StoredValue IntegerValue(int value) {
  StoredValue stored;
  stored.kind = StoredValue::Kind::Integer;
  stored.integer = value;
  return stored;
}

StoredValue TextValue(std::string_view text) {
  StoredValue stored;
  stored.kind = StoredValue::Kind::Text;
  stored.bytes = text;
  return stored;
}

// Holds the connection's own mutex, so another thread's statement on the
// shared connection cannot run between ours (and join our transaction).
class ConnectionLock {
 public:
  explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
  ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
  ConnectionLock(const ConnectionLock&) = delete;
  ConnectionLock& operator=(const ConnectionLock&) = delete;

 private:
  sqlite3_mutex* mutex_;
};

std::string Quoted(std::string_view key) {
  return fmt::format("\"{}\"", key);
}

}  // namespace

void PreferenceStore::ForgetOutsideChanges() const {
  // Only rows changed on this connection count here; the store is the only
  // one that changes the preferences table in play, so anything else means a
  // tool or a test wrote (or the event log did): the memory may be stale.
  const int64_t changes = sqlite3_total_changes64(db_);
  if (changes == ownChangeCount_) return;
  // An open batch's changes are not in the file yet: memory keeps them.
  std::erase_if(known_, [&](const auto& entry) { return !batch_.contains(entry.first); });
  ownChangeCount_ = changes;
}

void PreferenceStore::NoteOwnChanges() {
  ownChangeCount_ = sqlite3_total_changes64(db_);
}

const PreferenceStore::Known& PreferenceStore::Lookup(std::string_view key) const {
  ForgetOutsideChanges();
  if (auto found = known_.find(key); found != known_.end()) return found->second;
  Known known;
  if (!knownIsComplete_) {
    StatementUse use(statements_->getAny, db_, file_);
    use.Bind(1, key);
    if (use.Step("cannot read", key)) {
      // Exactly one column is set (the schema checks it): the integer one, else the text one.
      known.value = ColumnValue(use.get(), 0);
      known.inIntColumn = known.value.kind != StoredValue::Kind::Missing;
      if (!known.inIntColumn) known.value = ColumnValue(use.get(), 1);
    }
  }
  return known_.emplace(std::string(key), std::move(known)).first->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Known& known = Lookup(key);
  if (!known.inIntColumn) return defaultValue;  // missing, or a text
  int64_t value = known.value.integer;
  if (known.value.kind != StoredValue::Kind::Integer) {
    // A real number or a text in the integer column, as SQLite converts it.
    StatementUse use(statements_->getInt, db_, file_);
    use.Bind(1, key);
    if (!use.Step("cannot read", key)) return defaultValue;
    value = sqlite3_column_int64(use.get(), 0);
  }
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    // Only another writer of the file could put this here; say so instead of
    // handing back a wrapped number.
    log::Error("[Store] \"{}\" in \"{}\" holds {}, outside the integer range; using {}", key, file_.string(),
               value, defaultValue);
    return defaultValue;
  }
  return static_cast<int>(value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Known& known = Lookup(key);
  // The text column holds texts and blobs only; texts may hold NUL bytes.
  if (known.inIntColumn || known.value.kind == StoredValue::Kind::Missing) return std::string(defaultValue);
  return known.value.bytes;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Lookup(key).value.kind != StoredValue::Kind::Missing;
}

std::optional<std::string> PreferenceStore::Describe(std::string_view key) const {
  const Known& known = Lookup(key);
  switch (known.value.kind) {
    case StoredValue::Kind::Missing:
      return std::nullopt;
    case StoredValue::Kind::Integer:
      return std::to_string(known.value.integer);
    default:
      break;
  }
  if (!known.inIntColumn) return known.value.bytes;
  // Something odd in the integer column, printed as SQLite converts it.
  StatementUse use(statements_->getAny, db_, file_);
  use.Bind(1, key);
  if (!use.Step("cannot read", key)) return std::nullopt;
  return std::to_string(sqlite3_column_int64(use.get(), 0));
}

StoredValue PreferenceStore::Inspect(std::string_view key) const {
  return Lookup(key).value;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::set<std::string> keys;
  if (!batchDeletesAll_) {
    StatementUse use(statements_->keys, db_, file_);
    while (use.Step("cannot list the keys")) {
      const auto* key = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
      keys.emplace(key != nullptr ? key : "", static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
    }
  }
  // What the open batch will commit.
  for (const auto& [key, change] : batch_) {
    if (change) {
      keys.insert(key);
    } else {
      keys.erase(key);
    }
  }
  return {keys.begin(), keys.end()};
}

template <class Write>
bool PreferenceStore::Commit(std::string_view what, Write&& write) {
  try {
    ConnectionLock lock(db_);
    CheckCommitsAlone(what);
    ForgetOutsideChanges();
    write();
    NoteOwnChanges();
  } catch (const StoreError& error) {
    if (writeFailurePolicy_ == WriteFailurePolicy::Throw) throw;
    RecordWriteFailure(error);
    return false;
  }
  if (commitObserver_) commitObserver_();
  return true;
}

void PreferenceStore::RecordWriteFailure(const StoreError& error) {
  if (!writeFailure_) writeFailure_ = error;
  // Once per reason: a full disk fails every frame's save the same way.
  if (!loggedReasons_.insert(error.reason()).second) return;
  log::Error("[Store] progress is not being saved: {}", error.what());
}

void PreferenceStore::WriteChange(const std::string& key, const PendingChange& change) {
  if (!change) {
    StatementUse use(statements_->deleteKey, db_, file_);
    use.Bind(1, key);
    use.Step("cannot delete", key);
    return;
  }
  if (change->kind == StoredValue::Kind::Integer) {
    StatementUse use(statements_->setInt, db_, file_);
    use.Bind(1, key).Bind(2, static_cast<int>(change->integer));
    use.Step("cannot save", key);
    return;
  }
  StatementUse use(statements_->setText, db_, file_);
  use.Bind(1, key).Bind(2, change->bytes);
  use.Step("cannot save", key);
}

void PreferenceStore::Change(std::string_view key, PendingChange change) {
  Known known{change.value_or(StoredValue{}), change && change->kind == StoredValue::Kind::Integer};
  if (InBatch()) {
    batch_.insert_or_assign(std::string(key), std::move(change));
    known_.insert_or_assign(std::string(key), std::move(known));
    return;
  }
  std::string name(key);
  // Memory holds what the file holds: a change that did not commit is forgotten.
  if (Commit(Quoted(key), [&] { WriteChange(name, change); })) {
    known_.insert_or_assign(std::move(name), std::move(known));
  } else {
    known_.erase(name);
  }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Change(key, IntegerValue(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Change(key, TextValue(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Change(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
  if (InBatch()) {
    batch_.clear();
    batchDeletesAll_ = true;
    known_.clear();
    knownIsComplete_ = true;
    return;
  }
  known_.clear();
  Commit("every key", [&] {
    StatementUse use(statements_->deleteAll, db_, file_);
    use.Step("cannot delete every key");
  });
}

void PreferenceStore::EndBatch(bool unwinding) {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ > 0) return;
  CommitBatch(unwinding);
}

void PreferenceStore::CommitBatch(bool unwinding) {
  const bool deletesAll = std::exchange(batchDeletesAll_, false);
  auto changes = std::exchange(batch_, {});
  knownIsComplete_ = false;
  if (!deletesAll && changes.empty()) return;
  std::string what = deletesAll ? std::string("every key") : std::string();
  if (changes.size() == 1 && !deletesAll) what = Quoted(changes.begin()->first);
  if (changes.size() > 1 || (deletesAll && !changes.empty()))
    what += fmt::format("{}{} keys together", deletesAll ? " and " : "", changes.size());
  const auto write = [&] {
    // One statement commits on its own.
    if (!deletesAll && changes.size() == 1) return WriteChange(changes.begin()->first, changes.begin()->second);
    StatementUse(statements_->begin, db_, file_).Step("cannot start a transaction");
    try {
      if (deletesAll) {
        StatementUse use(statements_->deleteAll, db_, file_);
        use.Step("cannot delete every key");
      }
      for (const auto& [key, change] : changes) WriteChange(key, change);
      StatementUse(statements_->commit, db_, file_).Step("cannot commit");
    } catch (...) {
      // Never throws over the failure that brought us here.
      if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_step(statements_->rollback.get());
        sqlite3_reset(statements_->rollback.get());
      }
      throw;
    }
  };
  const auto forget = [&] {
    // Memory holds what the file holds: none of the batch was committed.
    if (deletesAll) known_.clear();
    for (const auto& entry : changes) known_.erase(entry.first);
  };
  try {
    if (!Commit(what, write)) forget();
  } catch (const StoreError& error) {
    forget();
    if (!unwinding) throw;
    RecordWriteFailure(error);  // never thrown over another exception
  }
}

void PreferenceStore::Flush() {
  // PASSIVE: never waits for the event log's thread; what it cannot copy
  // now goes at the next checkpoint.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
    log::Error("[Store] cannot write the journal of \"{}\" into it: {}", file_.string(),
               store_detail::LastError(db_));
}

void PreferenceStore::CheckCommitsAlone(std::string_view what) const {
  // A transaction someone opened on the shared connection would swallow the
  // write until it ends, so the setter would return before the value is safe.
  if (sqlite3_get_autocommit(db_) == 0) {
    throw StoreError(file_, fmt::format("cannot change {}: a transaction is open on the connection, so the "
                                        "change would not be committed when the call returns",
                                        what));
  }
}

StoreBatch::StoreBatch(PreferenceStore& store) : store_(&store), exceptionsAtStart_(std::uncaught_exceptions()) {
  store_->BeginBatch();
}

StoreBatch::StoreBatch()
    : store_(PreferenceStore::HasInstance() ? &PreferenceStore::Instance() : nullptr),
      exceptionsAtStart_(std::uncaught_exceptions()) {
  if (store_ != nullptr) store_->BeginBatch();
}

StoreBatch::~StoreBatch() noexcept(false) {
  if (store_ != nullptr) store_->EndBatch(std::uncaught_exceptions() > exceptionsAtStart_);
}

PreferenceStore& PreferenceStore::Instance() {
  if (installedStore == nullptr) throw std::logic_error("no PreferenceStore installed");
  return *installedStore;
}

void PreferenceStore::Install(PreferenceStore* store) {
  installedStore = store;
}

bool PreferenceStore::HasInstance() {
  return installedStore != nullptr;
}

}  // namespace redline
