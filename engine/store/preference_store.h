#pragma once
// The persistent key-value store: integers and texts by key, kept in one
// SQLite file. Every setter has committed when it returns, so a process killed
// at any moment loses no value whose setter returned; inside a StoreBatch the
// setters of one operation commit together when the batch ends. A file that
// cannot be opened or read is reported with its path and cause and never
// overwritten.
//
// Reads are served from memory once a key has been read or written: the store
// is the only writer of its table, and a change made on the shared connection
// by anyone else (a tool, a test) empties that memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace redline {

// Thrown when the save file cannot be opened, read or written. what() names
// the file and the cause.
class StoreError : public std::runtime_error {
 public:
  // `reason` is the cause without the action and key ("database or disk is
  // full"); empty: the same as `cause`.
  StoreError(const std::filesystem::path& file, const std::string& cause, std::string reason = {});
  const std::filesystem::path& file() const { return file_; }
  const std::string& cause() const { return cause_; }
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path file_;
  std::string cause_;
  std::string reason_;
};

// What a setter does when its change cannot be committed.
enum class WriteFailurePolicy {
  Throw,   // throw StoreError (tools and tests)
  Record,  // log it once per reason, keep the first in writeFailure(), return
};

// What one key holds, of whatever kind, for callers that must tell a wrong
// kind from a missing key. A file edited by another program can hold a real
// number, a text or a blob where the store would only put an integer.
struct StoredValue {
  enum class Kind { Missing, Integer, Real, Text, Blob };
  Kind kind = Kind::Missing;
  int64_t integer = 0;  // Integer
  double real = 0.0;    // Real
  std::string bytes;    // Text, Blob (may hold NUL bytes)
};

// Who else may use the file while a store has it open.
enum class StoreSharing {
  // Other connections (tools, a second reader) may read and write it; each
  // commit takes and drops the file's locks.
  Shared,
  // Only this connection: the locks are taken once and held until the store
  // closes, which saves the per-commit lock calls. For throwaway saves a
  // single process drives, such as the balance simulator's players.
  Exclusive,
};

class PreferenceStore {
 public:
  // Opens (or creates) the store file. Throws StoreError when the file exists
  // but is not a readable store; such a file is left exactly as it was.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                               StoreSharing sharing = StoreSharing::Shared);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key holding a value of the other kind reads as missing.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // The stored value in its printed form (an integer in decimal, or the text),
  // or nothing when the key is unset. Used by automation scripts.
  std::optional<std::string> Describe(std::string_view key) const;
  // The value under `key` with its kind, as stored, whichever of the two value
  // columns holds it; never converts.
  StoredValue Inspect(std::string_view key) const;
  // Every key set, in byte order.
  std::vector<std::string> Keys() const;

  // Outside a batch each commits before it returns; inside one, reads see
  // the change at once and the batch's end commits it.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // A batch is open (see StoreBatch).
  bool InBatch() const { return batchDepth_ > 0; }

  // Called after each commit of the store's own changes (a setter outside a
  // batch, or a batch's end), when a process killed next would keep exactly
  // what is on disk. Tests copy the files there; empty: nothing is called.
  void SetCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }

  // A running game sets Record: a full disk or a lost file then does not stop
  // the frame loop; the game goes on in memory, says progress is not being
  // saved, and a scripted run ends. The default is Throw.
  void SetWriteFailurePolicy(WriteFailurePolicy policy) { writeFailurePolicy_ = policy; }
  // The first change that could not be committed since the store opened.
  const std::optional<StoreError>& writeFailure() const { return writeFailure_; }

  // Copies the WAL journal into the main file and syncs it (a checkpoint),
  // so what was committed is on disk even through an operating-system crash.
  // Called at quit and when the game loses focus or goes to the background.
  // A failure is logged (with the file and the cause), not thrown.
  void Flush();

  const std::filesystem::path& file() const { return file_; }

  // The process-wide store the game reads and writes. The application owns it;
  // tests install their own. Instance() throws std::logic_error when none is set.
  static PreferenceStore& Instance();
  static void Install(PreferenceStore* store);
  static bool HasInstance();

  // The underlying connection, for other tables kept in the same save file
  // (the analytics event log). Callers must not change the preferences table.
  // The connection is opened with SQLITE_OPEN_FULLMUTEX, so another thread may
  // use it for its own statements; the store's own methods stay on the main
  // thread. A transaction left open here makes the setters throw, since their
  // values would not be committed on return.
  sqlite3* Connection() const { return db_; }

 private:
  friend class StoreBatch;

  // What memory knows of a key: its value, and which column holds it.
  struct Known {
    StoredValue value;
    bool inIntColumn = false;
  };
  // A batch's change to one key; nothing: the key is deleted.
  using PendingChange = std::optional<StoredValue>;

  PreferenceStore(std::filesystem::path file, sqlite3* db);
  // Throws when a write would join a transaction left open on the shared
  // connection. `what` names the change ("\"MONEY\"", "every key").
  void CheckCommitsAlone(std::string_view what) const;
  // Runs one commit under the write failure policy; true when it committed.
  template <class Write>
  bool Commit(std::string_view what, Write&& write);
  void RecordWriteFailure(const StoreError& error);
  // One key as memory or, the first time, the file has it.
  const Known& Lookup(std::string_view key) const;
  // Empties memory when someone else changed the table on the connection.
  void ForgetOutsideChanges() const;
  // After a commit of the store's own: its row counts are expected.
  void NoteOwnChanges();
  // A change to one key: queued inside a batch, else committed now.
  void Change(std::string_view key, PendingChange change);
  void WriteChange(const std::string& key, const PendingChange& change);
  void BeginBatch() { ++batchDepth_; }
  void EndBatch(bool unwinding);
  void CommitBatch(bool unwinding);

  std::filesystem::path file_;
  sqlite3* db_;
  struct Statements;
  std::unique_ptr<Statements> statements_;
  WriteFailurePolicy writeFailurePolicy_ = WriteFailurePolicy::Throw;
  std::optional<StoreError> writeFailure_;
  std::set<std::string> loggedReasons_;
  std::function<void()> commitObserver_;

  // Memory of the table: every key read or written since the last outside
  // change. Filled by const reads, hence mutable.
  mutable std::map<std::string, Known, std::less<>> known_;
  // A DeleteAll waits in the open batch: a key memory lacks is missing.
  bool knownIsComplete_ = false;
  // sqlite3_total_changes64 after the store's own last change.
  mutable int64_t ownChangeCount_ = 0;

  int batchDepth_ = 0;
  bool batchDeletesAll_ = false;
  std::map<std::string, PendingChange, std::less<>> batch_;
};

// The changes of one game operation, committed as one: opened where the
// operation starts and closed where it ends. Setters inside it change memory
// at once; when the outermost batch closes they commit together, so a process
// killed before that keeps none of them and one killed after keeps all.
// Nested batches join the outermost. A batch closed by an exception still
// commits what was set (as single setters would have), and never throws then.
class StoreBatch {
 public:
  explicit StoreBatch(PreferenceStore& store);
  // The installed store; with none installed the batch does nothing.
  StoreBatch();
  // Commits when outermost; a failed commit follows the write failure policy.
  ~StoreBatch() noexcept(false);
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  PreferenceStore* store_;
  int exceptionsAtStart_;
};

}  // namespace redline
