/*
 * Tests what is particular to the SQLite store: values that outlast the process's handle on the
 * file, immediate commits, keys taken literally, and what happens when the file is invalid, cannot
 * be opened or stops accepting writes. Many tests close the store or open a second one on the same
 * file, so that the answer comes from disk and not from memory. The failure tests capture the log
 * and expect exactly one error while the store goes on serving values. Helpers with plain SQLite
 * connections build or inspect files independently of the store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/prefs/prefs_backend.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::OpenSqlitePrefs;
using engine::ScopedLogCapture;
using prefs_test::TempDir;

// Each comparison adds 0 or 1, so other levels do not count.
int ErrorCount(const ScopedLogCapture& log) {
  int n = 0;
  for (const auto& e : log.sink.entries) n += e.level == engine::LogLevel::Error;
  return n;
}

// Runs `sql` on the file with a plain connection, the way another program would see it.
void RawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed assertion returns from this helper only; the calling test runs on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  // The message is allocated by SQLite and must be freed by it; when there was no error the
  // pointer is null, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns -1 when the file or table cannot be read, so a failure is not mistaken for an empty
// table.
long long RawCount(const fs::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  long long n = -1;
  // Read-only, so a missing file is not created. The chain stops at the first failure and leaves
  // st null, which sqlite3_finalize accepts.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    n = sqlite3_column_int64(st, 0);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
  // Eight digits, six digits and an optional number after them. The whole file name must match, so
  // the store itself and names with a further suffix are left out.
  static const std::regex pattern(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), pattern)) found.push_back(entry.path());
  }
  return found;
}

TEST(SqlitePrefs, ValuesSurviveClosingAndReopening) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    auto store = OpenSqlitePrefs(file);
    store->SetInt("Coins", 1250);
    store->SetInt("TotalScore1", INT_MIN);
    store->SetString("YouChoose", "Bat");
    store->SetString("CurrentBowler", "");
    store->SetString("Digits", "0042");  // must not come back as the number 42
    store->SetString("Unicode", "Kāne Ōtaki");
    // The lengths are given because a plain literal would stop at the NUL: 3 + 1 + 3 = 7 for the
    // key, 1 + 1 + 1 = 3 for the value.
    store->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    store->SetInt("Sound", 1);
    store->SetString("Sound", "On");  // the later type wins on disk too
    store->SetInt("Gone", 3);
    store->DeleteKey("Gone");
  }
  // The first store closed at the end of the block, so these reads can only come from the file.
  auto store = OpenSqlitePrefs(file);
  EXPECT_EQ(store->GetInt("Coins"), 1250);
  EXPECT_EQ(store->GetInt("TotalScore1"), INT_MIN);
  EXPECT_EQ(store->GetString("YouChoose"), "Bat");
  EXPECT_EQ(store->GetString("CurrentBowler"), "");
  EXPECT_EQ(store->GetString("Digits"), "0042");
  EXPECT_EQ(store->GetInt("Digits"), std::nullopt);
  EXPECT_EQ(store->GetString("Unicode"), "Kāne Ōtaki");
  EXPECT_EQ(store->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
  EXPECT_EQ(store->GetString("Sound"), "On");
  EXPECT_EQ(store->GetInt("Sound"), std::nullopt);
  EXPECT_FALSE(store->HasKey("Gone"));

  store->DeleteAll();
  // Closes the file, so the next line shows that the clearing reached the disk too.
  store.reset();
  EXPECT_FALSE(OpenSqlitePrefs(file)->HasKey("Coins"));
}

TEST(SqlitePrefs, EachWriteIsCommittedAtOnce) {
  TempDir dir;
  auto store = OpenSqlitePrefs(dir / "prefs.db");
  store->SetInt("Coins", 10);
  store->SetString("YourCurrentTeam", "Freedonia");
  // A second connection sees the rows while the first store is still open.
  EXPECT_EQ(RawCount(dir / "prefs.db"), 2);
  EXPECT_EQ(OpenSqlitePrefs(dir / "prefs.db")->GetString("YourCurrentTeam"), "Freedonia");
}

TEST(SqlitePrefs, KeysAndValuesWithSqlSyntaxAreStoredLiterally) {
  const std::string hostile[] = {
      "Robert'); DROP TABLE prefs;--",
      "\"quoted\" 'single'",
      "a;b;c",
      "-- not a comment",
      "' OR '1'='1",
      "x', 'int', 1); DELETE FROM prefs; --",
      "?1 :name @p $v",
  };
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    auto store = OpenSqlitePrefs(file);
    store->SetInt("Coins", 77);
    for (const std::string& text : hostile) store->SetString(text, text + ";--");
    // If this key were pasted into the statement's text, its condition would hold for every row
    // and empty the table; as plain data it removes one row.
    store->DeleteKey("' OR '1'='1");
  }
  auto store = OpenSqlitePrefs(file);
  EXPECT_EQ(store->GetInt("Coins"), 77);
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    if (text == "' OR '1'='1") {
      EXPECT_FALSE(store->HasKey(text));
    } else {
      EXPECT_EQ(store->GetString(text), text + ";--");
    }
  }
  // Eight keys were written, Coins and seven texts, and one was deleted, so 1 + 7 - 1 = 7 rows
  // remain.
  EXPECT_EQ(RawCount(file), 1 + static_cast<long long>(std::size(hostile)) - 1);  // Coins, less one
}

struct CorruptCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST(SqlitePrefs, InvalidFileIsMovedAsideAndPlayGoesOnWithAnEmptyStore) {
  // The files go wrong at different depths: no database at all, a sound database with a foreign
  // table, the right mark over the wrong columns, and a real store with its end cut off.
  const CorruptCase cases[] = {
      {"garbage bytes",
       [](const fs::path& f) { prefs_test::WriteFile(f, std::string(5000, '\x9c') + "junk"); }},
      {"another program's database",
       [](const fs::path& f) {
         RawExec(f,
                 "CREATE TABLE scores (name TEXT, runs INT); INSERT INTO scores VALUES ('a', 1)");
       }},
      {"our mark but a table of the wrong shape",
       [](const fs::path& f) {
         RawExec(f,
                 "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA application_id = 1129467732; "
                 "PRAGMA user_version = 1;");
       }},
      {"truncated store",
       [](const fs::path& f) {
         {
           // The values alone come to 400 x 100 = 40,000 bytes, so cutting the file to 8192 keeps
           // its beginning but loses most rows. The block closes the store before the cut.
           auto store = OpenSqlitePrefs(f);
           for (int i = 0; i < 400; ++i)
             store->SetString("Player" + std::to_string(i) + "OfFreedonia", std::string(100, 'r'));
         }
         fs::resize_file(f, 8192);
       }},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    c.make(file);
    // Read before the store opens the file, to compare with the copy that is moved aside.
    const std::string original = prefs_test::ReadFile(file);
    // Starts after the bad file is made, so only what opening it logs is counted.
    ScopedLogCapture log;

    auto store = OpenSqlitePrefs(file);

    std::vector<fs::path> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(prefs_test::ReadFile(aside[0]), original);  // kept for a look, not destroyed
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(log.sink.Contains(aside[0].string()));
    EXPECT_FALSE(store->HasKey("Player0OfFreedonia"));
    store->SetInt("Coins", 300);
    store.reset();
    EXPECT_EQ(OpenSqlitePrefs(file)->GetInt("Coins"), 300);  // the new store really writes
    // The replacement opened as a valid store, so nothing more was moved aside.
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
  }
}

// Every case fails the same way for root, who ignores permission bits.
struct UnwritableCase {
  const char* name;
  std::function<fs::path(const TempDir&)> make;  // returns the store's path
};

TEST(SqlitePrefs, UnwritableStoreServesFromMemoryAndLogsOnce) {
  const UnwritableCase cases[] = {
      {"parent folder is a regular file",
       [](const TempDir& d) {
         prefs_test::WriteFile(d / "cricket", "x");
         return d / "cricket" / "prefs.db";
       }},
      {"folder below a regular file",
       [](const TempDir& d) {
         prefs_test::WriteFile(d / "share", "x");
         return d / "share" / "cricket" / "prefs.db";
       }},
      {"store path is a folder",
       [](const TempDir& d) {
         fs::create_directory(d / "prefs.db");
         return d / "prefs.db";
       }},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = c.make(dir);
    // Covers the opening and all five changes below, so the single error expected at the end is
    // the total for the session.
    ScopedLogCapture log;

    auto store = OpenSqlitePrefs(file);
    store->SetInt("Coins", 40);
    store->SetString("Sound", "On");
    store->SetInt("Coins", 45);
    store->DeleteKey("Sound");
    store->SetString("IsStadium2Unlock", "true");

    EXPECT_EQ(store->GetInt("Coins"), 45);
    EXPECT_FALSE(store->HasKey("Sound"));
    EXPECT_EQ(store->GetString("IsStadium2Unlock"), "true");
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(log.sink.Contains(file.string()));
  }
}

// The file size limit makes the kernel refuse to grow any file, for root as well, which is what
// a full disk looks like to SQLite.
class FileSizeLimit {
 public:
  // Lowers only the soft limit. The hard limit stays, so the destructor may raise the soft one
  // again without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // else the kernel kills the process
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old handler returns, so the signal is ignored for as long as
    // the limit holds.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST(SqlitePrefs, WriteFailureMidSessionKeepsValuesInMemoryAndLogsOnce) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  auto store = OpenSqlitePrefs(file);
  // Committed before the limit exists; this is the value the file must still hold at the end.
  store->SetInt("Coins", 100);
  ScopedLogCapture log;
  // 1,048,576 bytes, sixteen times the limit of 65,536, so this value cannot be written to the
  // file.
  const std::string bigValue(1 << 20, 'k');
  {
    FileSizeLimit limit(64 * 1024);
    store->SetString("Kit", bigValue);
    // Small, yet it stays in memory as well: after the first failed write the store no longer
    // turns to the file, which is why the reopened one reads 100 and not 200.
    store->SetInt("Coins", 200);
    store->SetInt("SwipeHelp", 1);
  }
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(store->GetString("Kit"), bigValue);
  EXPECT_EQ(store->GetInt("Coins"), 200);
  EXPECT_EQ(store->GetInt("SwipeHelp"), 1);
  store->SetInt("Coins", 250);  // still memory only, without a second error
  EXPECT_EQ(ErrorCount(log), 1);

  // The file holds what was committed before the failure, and nothing after it.
  auto reopened = OpenSqlitePrefs(file);
  EXPECT_EQ(reopened->GetInt("Coins"), 100);
  EXPECT_FALSE(reopened->HasKey("Kit"));
  EXPECT_FALSE(reopened->HasKey("SwipeHelp"));
}

// Gives 0 for a file that is missing, which equals none of the expected modes. The mask drops the
// file type and keeps the permission and special bits.
mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST(SqlitePrefs, FilesArePrivateToThePlayer) {
  TempDir dir;
  const mode_t oldMask = umask(0);  // a lax umask must not leak into the files
  {
    prefs_test::WriteFile(dir / "old.db", "");
    // Set explicitly to a mode others can read, so the 0600 below shows that opening an existing
    // file tightens it.
    chmod((dir / "old.db").c_str(), 0644);
    auto existing = OpenSqlitePrefs(dir / "old.db");
    EXPECT_EQ(ModeOf(dir / "old.db"), 0600u);

    const fs::path file = dir / "data" / "cricket" / "prefs.db";
    // Neither folder exists yet; opening the store creates both, and both must be private.
    auto store = OpenSqlitePrefs(file);
    store->SetInt("Coins", 1);
    EXPECT_EQ(ModeOf(file), 0600u);
    // The two side files are checked while the store is open and has written, since SQLite
    // normally removes them when the last connection closes. The suffix is added to a copy of the
    // path with +=, because / would make it a name inside a folder.
    EXPECT_EQ(ModeOf(fs::path(file) += "-wal"), 0600u);
    EXPECT_EQ(ModeOf(fs::path(file) += "-shm"), 0600u);
    EXPECT_EQ(ModeOf(dir / "data" / "cricket"), 0700u);
    EXPECT_EQ(ModeOf(dir / "data"), 0700u);
  }
  // The mask belongs to the whole process, so later tests would inherit it.
  umask(oldMask);
}

}  // namespace
