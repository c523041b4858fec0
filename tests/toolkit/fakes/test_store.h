#pragma once
// A fresh save for a toolkit test: a SQLite file in its own temporary
// directory, handed to the stand-alone host as the event log's database,
// and the host's integers emptied, for as long as this object lives.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"
#include "toolkit/host/standalone_host.h"

namespace redline::toolkit::testing {

// One SQLite connection to `file`, opened as a game's save would be.
class SqliteFile {
 public:
  explicit SqliteFile(const std::filesystem::path& file) : file_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      std::string cause = sqlite3_errmsg(db_);
      sqlite3_close(db_);
      throw std::runtime_error(file.string() + ": " + cause);
    }
  }
  ~SqliteFile() { sqlite3_close(db_); }
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  sqlite3* Connection() const { return db_; }
  const std::filesystem::path& file() const { return file_; }
  EventDatabase Database() const { return {db_, file_.string()}; }

 private:
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
};

class TestStore {
 public:
  TestStore() : dir_("redline-toolkit-save"), file_(dir_.File("save.db")) {
    StandaloneHost::Default().ClearInts();
    StandaloneHost::Default().SetEventDatabase(file_.Database());
  }
  ~TestStore() {
    StandaloneHost::Default().SetEventDatabase({});
    StandaloneHost::Default().ClearInts();
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  // The host's integers, as the toolkit keeps them.
  TestStore& store() { return *this; }
  int GetInt(std::string_view key, int defaultValue = 0) const {
    return StandaloneHost::Default().GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) { StandaloneHost::Default().SetInt(key, value); }
  bool HasKey(std::string_view key) const { return StandaloneHost::Default().HasInt(key); }

  sqlite3* Connection() const { return file_.Connection(); }
  const std::filesystem::path& file() const { return file_.file(); }
  EventDatabase Database() const { return file_.Database(); }
  const redline::testing::TempDir& dir() const { return dir_; }

 private:
  redline::testing::TempDir dir_;
  SqliteFile file_;
};

}  // namespace redline::toolkit::testing
