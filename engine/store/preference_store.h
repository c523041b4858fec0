#pragma once
// The persistent key-value store: integers and texts by key, kept in one
// SQLite file. Every setter has committed when it returns, so a process killed
// at any moment loses no value whose setter returned. A file that cannot be
// opened or read is reported with its path and cause and never overwritten.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace redline {

// Thrown when the save file cannot be opened, read or written. what() names
// the file and the cause.
class StoreError : public std::runtime_error {
 public:
  StoreError(const std::filesystem::path& file, const std::string& cause);
  const std::filesystem::path& file() const { return file_; }
  const std::string& cause() const { return cause_; }

 private:
  std::filesystem::path file_;
  std::string cause_;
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

class PreferenceStore {
 public:
  // Opens (or creates) the store file. Throws StoreError when the file exists
  // but is not a readable store; such a file is left exactly as it was.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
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

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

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
  PreferenceStore(std::filesystem::path file, sqlite3* db);
  // Throws when a write would join a transaction left open on the shared
  // connection (no key: DeleteAll).
  void CheckCommitsAlone(std::optional<std::string_view> key) const;
  std::filesystem::path file_;
  sqlite3* db_;
  struct Statements;
  std::unique_ptr<Statements> statements_;
};

}  // namespace redline
