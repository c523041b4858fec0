#include "engine/store/preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/sqlite_call.h"
#include "engine/store/store_schema.h"

namespace redline {

using store_detail::Statement;
using store_detail::StatementUse;

namespace {

PreferenceStore* installedStore = nullptr;

std::string ErrorText(const std::filesystem::path& file, const std::string& cause) {
  return fmt::format("preference store \"{}\": {}", file.string(), cause);
}

// Refuses what SQLite would otherwise report vaguely, create, or block on.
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
// byte for an empty database and would write a new store over it.
void CheckHeader(const std::filesystem::path& file) {
  constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  char header[16] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  if (std::string_view(header, std::size_t(in.gcount())) != kMagic) {
    std::error_code ignored;
    throw StoreError(file, fmt::format("file is not a database ({} bytes without SQLite's header)",
                                       std::filesystem::file_size(file, ignored)));
  }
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
        keys(db, file, "SELECT key FROM preferences ORDER BY key") {}
  Statement getInt;
  Statement getText;
  Statement getAny;
  Statement setInt;
  Statement setText;
  Statement deleteKey;
  Statement deleteAll;
  Statement keys;
};

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  CheckPath(file);
  std::error_code error;
  // An empty file is what a store killed right after creating it leaves.
  bool existing =
      std::filesystem::exists(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
  if (existing) CheckHeader(file);
  sqlite3* db = OpenConnection(file, !existing);
  try {
    // Inspection only reads, so a file refused here is left exactly as it was.
    int version = existing ? store_detail::InspectExistingFile(db, file) : 0;
    if (sqlite3_db_readonly(db, "main") == 1) {
      throw StoreError(file, "the file is read-only, so progress could not be saved");
    }
    store_detail::ConfigureConnection(db, file);
    store_detail::Migrate(db, file, version);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(file, db));
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
}

PreferenceStore::PreferenceStore(std::filesystem::path file, sqlite3* db)
    : file_(std::move(file)), db_(db), statements_(std::make_unique<Statements>(db_, file_)) {}

PreferenceStore::~PreferenceStore() {
  if (installedStore == this) installedStore = nullptr;
  statements_.reset();
  // close_v2 waits for statements others prepared on Connection() instead of
  // failing; the last close also checkpoints the WAL into the main file.
  if (sqlite3_close_v2(db_) != SQLITE_OK) {
    log::Error("[Store] closing \"{}\": {}", file_.string(), store_detail::LastError(db_));
  }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  StatementUse use(statements_->getInt, db_, file_);
  use.Bind(1, key);
  if (!use.Step("cannot read", key)) return defaultValue;
  sqlite3_int64 value = sqlite3_column_int64(use.get(), 0);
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
  StatementUse use(statements_->getText, db_, file_);
  use.Bind(1, key);
  if (!use.Step("cannot read", key)) return std::string(defaultValue);
  const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
  // Sized copy: texts may hold NUL bytes.
  return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  StatementUse use(statements_->getAny, db_, file_);
  use.Bind(1, key);
  return use.Step("cannot read", key);
}

std::optional<std::string> PreferenceStore::Describe(std::string_view key) const {
  StatementUse use(statements_->getAny, db_, file_);
  use.Bind(1, key);
  if (!use.Step("cannot read", key)) return std::nullopt;
  if (sqlite3_column_type(use.get(), 0) != SQLITE_NULL) {
    return std::to_string(sqlite3_column_int64(use.get(), 0));
  }
  const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 1));
  return std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(use.get(), 1)));
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  StatementUse use(statements_->keys, db_, file_);
  while (use.Step("cannot list the keys")) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
    keys.emplace_back(key != nullptr ? key : "", static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
  }
  return keys;
}

template <class Write>
void PreferenceStore::Commit(std::optional<std::string_view> key, Write&& write) {
  try {
    CheckCommitsAlone(key);
    write();
  } catch (const StoreError& error) {
    if (writeFailurePolicy_ == WriteFailurePolicy::Throw) throw;
    RecordWriteFailure(error);
  }
}

void PreferenceStore::RecordWriteFailure(const StoreError& error) {
  if (!writeFailure_) writeFailure_ = error;
  // Once per reason: a full disk fails every frame's save the same way.
  if (!loggedReasons_.insert(error.reason()).second) return;
  log::Error("[Store] progress is not being saved: {}", error.what());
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

}  // namespace

StoredValue PreferenceStore::Inspect(std::string_view key) const {
  StatementUse use(statements_->getAny, db_, file_);
  use.Bind(1, key);
  if (!use.Step("cannot read", key)) return {};
  // Exactly one column is set (the schema checks it): the integer one, else the text one.
  StoredValue value = ColumnValue(use.get(), 0);
  return value.kind != StoredValue::Kind::Missing ? value : ColumnValue(use.get(), 1);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Commit(key, [&] {
    StatementUse use(statements_->setInt, db_, file_);
    use.Bind(1, key).Bind(2, value);
    use.Step("cannot save", key);
  });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Commit(key, [&] {
    StatementUse use(statements_->setText, db_, file_);
    use.Bind(1, key).Bind(2, value);
    use.Step("cannot save", key);
  });
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Commit(key, [&] {
    StatementUse use(statements_->deleteKey, db_, file_);
    use.Bind(1, key);
    use.Step("cannot delete", key);
  });
}

void PreferenceStore::DeleteAll() {
  Commit(std::nullopt, [&] {
    StatementUse use(statements_->deleteAll, db_, file_);
    use.Step("cannot delete every key");
  });
}

void PreferenceStore::Flush() {
  // PASSIVE: never waits for the event log's thread; what it cannot copy
  // now goes at the next checkpoint.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
    log::Error("[Store] cannot write the journal of \"{}\" into it: {}", file_.string(),
               store_detail::LastError(db_));
}

void PreferenceStore::CheckCommitsAlone(std::optional<std::string_view> key) const {
  // A transaction someone opened on the shared connection would swallow the
  // write until it ends, so the setter would return before the value is safe.
  if (sqlite3_get_autocommit(db_) == 0) {
    std::string what = key ? fmt::format("\"{}\"", *key) : std::string("every key");
    throw StoreError(file_, fmt::format("cannot change {}: a transaction is open on the connection, so the "
                                        "change would not be committed when the call returns",
                                        what));
  }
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
