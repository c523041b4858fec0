// Files that are not a usable store are refused with their path and cause,
// and left exactly as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

#include "engine/store/preference_store.h"
#include "tests/engine/store/temp_store_dir.h"

namespace redline {
namespace {

using testing::ReadBytes;
using testing::TempStoreDir;
using testing::WriteBytes;

// Each refusal is checked by building an unusable path in a fresh temp folder, calling
// PreferenceStore::Open on it and inspecting the StoreError text. The parameterised cases pair a
// file-making function with the expected cause, and compare the file's bytes before and after the
// attempt. The separate tests cover paths that depend on file type or permissions, where root
// would pass every check, so those run Open through a helper that may fork. RunSql goes straight
// to SQLite, which lets a case build databases that PreferenceStore did not create.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real store with enough in it to span several pages.
std::string StoreBytes(const TempStoreDir& dir) {
  std::filesystem::path file = dir.File("real.db");
  {
    // The inner block destroys the store before ReadBytes runs. The 200 values of 100 bytes come
    // to at least 20,000 bytes, well past the 4096 that one truncation case keeps.
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 200; ++i) store->SetString("Bike_" + std::to_string(i), std::string(100, 'u'));
  }
  return ReadBytes(file);
}

struct BadFile {
  const char* name;
  // Takes the folder as well as the target path, because cases that damage a real store first
  // build it as real.db beside the target.
  std::function<void(const TempStoreDir&, const std::filesystem::path&)> make;
  const char* cause;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a dump of
// the struct's bytes.
void PrintTo(const BadFile& badFile, std::ostream* out) {
  *out << badFile.name;
}

std::vector<BadFile> BadFiles() {
  return {
      {"Garbage",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         // The fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteBytes(file, bytes);
       },
       "file is not a database"},
      // SQLite itself reads a single byte as an empty database and writes a
      // new store over it.
      {"OneByte", [](const TempStoreDir&, const std::filesystem::path& file) { WriteBytes(file, "x"); },
       "file is not a database"},
      {"TextFile",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         WriteBytes(file, "MONEY=100\nBIKE=2\n");
       },
       "file is not a database"},
      {"TruncatedInsideTheHeader",
       [](const TempStoreDir& dir, const std::filesystem::path& file) {
         // SQLite's header is 100 bytes and starts with a 16-byte signature. Keeping 60 leaves the
         // signature whole, so the expected cause is damage and not a foreign format.
         WriteBytes(file, StoreBytes(dir).substr(0, 60));
       },
       "malformed"},
      {"TruncatedAfterTheFirstPage",
       [](const TempStoreDir& dir, const std::filesystem::path& file) {
         // Here the whole header survives, but the later pages it accounts for are gone.
         WriteBytes(file, StoreBytes(dir).substr(0, 4096));
       },
       "malformed"},
      {"SomeoneElsesDatabase",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
       },
       "not a preference store"},
      {"SomeoneElsesWalDatabase",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         // WAL mode is recorded in the file header and outlasts the connection. Merely reading
         // such a database can create -wal and -shm files, which the test's last loop would catch.
         RunSql(
             file,
             "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('a');");
       },
       "not a preference store"},
      {"SomeoneElsesPreferencesTable",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         // The table has the name a store uses, so this case shows that the name alone does not
         // make a file acceptable.
         RunSql(file, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value BLOB);");
       },
       "not a preference store"},
      // Marked as ours but without the table: refused before its journal
      // mode or anything else in its header changes.
      {"OursWithoutItsTable",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         RunSql(file, "PRAGMA application_id = 1380207694; PRAGMA user_version = 1;");
       },
       "no such table: preferences"},
      // SQLite opens a file whose write version it does not know read-only.
      {"DamagedWriteVersionByte",
       [](const TempStoreDir& dir, const std::filesystem::path& file) {
         std::string bytes = StoreBytes(dir);
         bytes[18] = 7;
         WriteBytes(file, bytes);
       },
       "write version byte (offset 18) is 7"},
      {"DamagedReadVersionByte",
       [](const TempStoreDir& dir, const std::filesystem::path& file) {
         std::string bytes = StoreBytes(dir);
         bytes[19] = 0;
         WriteBytes(file, bytes);
       },
       "read version byte (offset 19) is 0"},
      {"NewerSchemaVersion",
       [](const TempStoreDir&, const std::filesystem::path& file) {
         {
           // The block closes the store before RunSql edits it. Everything except the version
           // number is genuine, so only the version can be the reason for refusal.
           auto store = PreferenceStore::Open(file);
           store->SetInt("MONEY", 1);
         }
         RunSql(file, "PRAGMA user_version = 99;");
       },
       "schema version 99 is newer"},
  };
}

class StoreOpenRefusalTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(StoreOpenRefusalTest, RefusesNamingFileAndCauseAndLeavesItUntouched) {
  TempStoreDir dir;
  std::filesystem::path file = dir.File("prefs.db");
  GetParam().make(dir, file);
  std::string before = ReadBytes(file);
  // ReadBytes returns an empty string for a file it cannot open, and an ASSERT failing inside
  // RunSql leaves only RunSql. Without this check, a case that made no file could still compare
  // equal at the end.
  ASSERT_FALSE(before.empty());

  try {
    PreferenceStore::Open(file);
    FAIL() << "Open should refuse this file";
  } catch (const StoreError& error) {
    std::string message = error.what();
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().cause), std::string::npos) << message;
    EXPECT_EQ(error.file(), file);
  }

  EXPECT_EQ(ReadBytes(file), before) << "the refused file was changed";
  // SQLite names its side files by appending these suffixes to the full database name, as in
  // prefs.db-wal.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(std::filesystem::exists(file.string() + suffix)) << suffix << " left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, StoreOpenRefusalTest, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           return std::string(info.param.name);
                         });

TEST(StoreOpenRefusal, FifoIsRefusedWithoutBlocking) {
  TempStoreDir dir;
  std::filesystem::path file = dir.File("prefs.db");
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so an Open
  // that did not check the file type first would hang the test.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  try {
    PreferenceStore::Open(file);
    FAIL() << "Open should refuse a FIFO";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
  }
}

// Runs `body` as a user that file permissions apply to: this process when it
// is not root, else a child that drops to nobody. Returns what body returned
// (or a note why it could not run).
std::string AsOrdinaryUser(const std::function<std::string()>& body) {
  // In the forked case body runs on a copy of memory, so its returned string is all that reaches
  // the parent; expectations belong in the caller.
  if (geteuid() != 0) return body();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string result = "cannot drop to nobody";
    // The group goes first, since a process that has given up root may no longer change it.
    if (setgid(65534) == 0 && setuid(65534) == 0) result = body();
    if (write(pipeFds[1], result.data(), result.size()) < 0) _exit(2);
    // _exit skips exit handlers and stdio flushing, so the child cannot repeat output buffered by
    // the parent or carry on as a second test run.
    _exit(0);
  }
  // The read loop ends only when every write end is closed, including this copy.
  close(pipeFds[1]);
  std::string result;
  char buffer[512];
  // Reads up to end of file, so a message longer than 512 bytes arrives in pieces. Draining before
  // waitpid keeps the child from blocking on a full pipe.
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, std::size_t(got));
  close(pipeFds[0]);
  waitpid(child, nullptr, 0);
  return result;
}

TEST(StoreOpenRefusal, UnwritableFolderIsNamedInsteadOfAReadOnlyDatabase) {
  TempStoreDir dir;
  chmod(dir.path().c_str(), 0755);  // the ordinary user reaches the folder inside
  const std::filesystem::path folder = dir.File("data");
  std::filesystem::create_directories(folder);
  for (bool withFile : {false, true}) {
    SCOPED_TRACE(withFile ? "existing save file" : "no save file yet");
    const std::filesystem::path file = folder / "save.db";
    if (withFile) {
      // The first pass left the folder at 0555, so it must be writable again before the save file
      // can be created.
      chmod(folder.c_str(), 0777);
      PreferenceStore::Open(file)->SetInt("MONEY", 1);
      // With the file itself writable by anyone, the folder is the only obstacle left.
      chmod(file.c_str(), 0666);
    }
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // Errors become text inside the lambda because an exception cannot cross from the child
    // process; "opened" makes the checks below fail with a clear message.
    const std::string message = AsOrdinaryUser([&]() -> std::string {
      try {
        PreferenceStore::Open(file);
        return "opened";
      } catch (const StoreError& error) {
        return error.what();
      }
    });
    EXPECT_NE(message.find("the folder \"" + folder.string() + "\" is not writable"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("readonly database"), std::string::npos) << message;
  }
  // Deleting an entry needs write permission on its folder, so this lets a non-root run clean up
  // save.db.
  chmod(folder.c_str(), 0755);
}

TEST(StoreOpenRefusal, UnreadableFileIsRefusedWithTheOsCause) {
  TempStoreDir dir;
  chmod(dir.path().c_str(), 0755);  // the ordinary user reaches the folder inside
  const std::filesystem::path folder = dir.File("data");
  std::filesystem::create_directories(folder);
  chmod(folder.c_str(), 0777);  // and may write there: only the file is closed to it
  const std::filesystem::path file = folder / "save.db";
  { PreferenceStore::Open(file)->SetInt("MONEY", 1); }
  // Taken while the file is still readable; after the chmod to 0 a non-root run would get an empty
  // string.
  const std::string before = ReadBytes(file);
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  const std::string message = AsOrdinaryUser([&]() -> std::string {
    try {
      PreferenceStore::Open(file);
      return "opened";
    } catch (const StoreError& error) {
      return error.what();
    }
  });
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find("cannot read the file: Permission denied"), std::string::npos) << message;
  EXPECT_EQ(message.find("not a database"), std::string::npos) << message;
  // Read permission has to come back before the final comparison, for the same reason.
  chmod(file.c_str(), 0600);
  EXPECT_EQ(ReadBytes(file), before);
}

TEST(StoreOpenRefusal, DirectoryIsRefused) {
  TempStoreDir dir;
  try {
    // The temp folder itself is passed, so the path exists and only its kind is wrong.
    PreferenceStore::Open(dir.path());
    FAIL() << "Open should refuse a directory";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("is a directory"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace redline
