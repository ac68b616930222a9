#include "engine/prefs/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/prefs/sql.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as this game's store ("CRKT"), so a stranger's database is never taken for one.
constexpr int kApplicationId = 0x43524B54;
constexpr int kSchemaVersion = 1;
// Rides out a second copy of the game closing the file; longer would freeze a frame.
constexpr int kBusyTimeoutMs = 200;

constexpr std::string_view kIntType = "int";
constexpr std::string_view kStringType = "string";

// STRICT keeps a string such as "123" a string: a plain column's type affinity would turn it into
// a number. The CHECKs make a row that disagrees with its type impossible to write.
std::string CreateSchemaSql() {
  return R"sql(
BEGIN;
CREATE TABLE prefs (
  key TEXT PRIMARY KEY NOT NULL,
  type TEXT NOT NULL CHECK (type IN ('int', 'string')),
  value ANY NOT NULL,
  CHECK ((type = 'int' AND typeof(value) = 'integer'
          AND value BETWEEN -2147483648 AND 2147483647)
      OR (type = 'string' AND typeof(value) = 'text'))
) STRICT, WITHOUT ROWID;
PRAGMA application_id = )sql" +
         std::to_string(kApplicationId) +
         ";\nPRAGMA user_version = " + std::to_string(kSchemaVersion) + ";\nCOMMIT;\n";
}

// Fills `into` with every row. A row whose value disagrees with its type sets `invalidRow`: the
// CHECKs forbid it, so the file was written by something else.
int LoadRows(const sql::Database& db, MemoryPrefs& into, std::string* invalidRow) {
  sql::Statement q(db, "SELECT key, type, value FROM prefs");
  if (!q.ok()) return q.prepareCode();
  sql::Statement::Step step;
  while ((step = q.Next()) == sql::Statement::Step::Row) {
    const std::string key = q.Text(0);
    const std::string type = q.Text(1);
    if (type == kIntType && q.IsInteger(2)) {
      const long long value = q.Int(2);
      if (value >= INT_MIN && value <= INT_MAX) {
        into.SetInt(key, static_cast<int>(value));
        continue;
      }
    } else if (type == kStringType && q.IsText(2)) {
      into.SetString(key, q.Text(2));
      continue;
    }
    *invalidRow = "key \"" + key + "\" holds a value that is not its type";
    return SQLITE_OK;
  }
  return step == sql::Statement::Step::Error ? q.stepCode() : SQLITE_OK;
}

// Creates the missing folders of `folder`, private to the player as the data-directory convention
// asks. Returns the error, or "" on success.
std::string MakeFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create folder " + it->string() + ": " + std::strerror(errno);
    }
  }
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    return folder.string() + " is not a folder";
  }
  return "";
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

// Renames a bad store to "<file>.corrupt-<stamp>" (never over an earlier one) and takes its WAL
// along, so that the fresh store does not replay the old file's pages. Returns the new name, or
// nullopt with `error` set.
std::optional<fs::path> MoveAside(const fs::path& file, std::string* error) {
  std::error_code ec;
  std::string stem = ".corrupt-" + sql::LocalTime("%Y%m%d-%H%M%S");
  fs::path aside = WithSuffix(file, stem);
  for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n) {
    aside = WithSuffix(file, stem + "-" + std::to_string(n));
  }
  fs::rename(file, aside, ec);
  if (ec) {
    *error = ec.message();
    return std::nullopt;
  }
  fs::path wal = WithSuffix(file, "-wal");
  if (fs::exists(wal, ec)) fs::rename(wal, WithSuffix(aside, "-wal"), ec);
  fs::remove(WithSuffix(file, "-shm"), ec);
  return aside;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text, bool* ok) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  const char* data = text.data() ? text.data() : "";
  if (text.size() > static_cast<std::size_t>(INT_MAX) ||
      sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC) !=
          SQLITE_OK) {
    *ok = false;
  }
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(std::filesystem::path file) {
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(std::move(file)));
  std::optional<Problem> problem = prefs->Connect();
  if (problem && problem->corrupt) {
    prefs->Close();
    prefs->mirror_.DeleteAll();
    std::string error;
    if (std::optional<fs::path> aside = MoveAside(prefs->file_, &error)) {
      LogError("prefs: " + prefs->file_.string() + " is not a valid store (" + problem->reason +
               "); moved it aside to " + aside->string() + " and started an empty store");
      problem = prefs->Connect();
    } else {
      problem->reason += "; cannot move it aside: " + error;
    }
  }
  if (problem) {
    prefs->Close();
    prefs->mirror_.DeleteAll();
    LogError("prefs: cannot use " + prefs->file_.string() + " (" + problem->reason +
             "); this session's changes stay in memory only");
    if (!problem->corrupt) prefs->LoadReadOnly();
    return prefs;
  }
  prefs->writing_ = true;
  return prefs;
}

SqlitePrefs::~SqlitePrefs() {
  Close();
}

std::optional<SqlitePrefs::Problem> SqlitePrefs::Connect() {
  auto failed = [this](int rc, bool schemaCheck) {
    int primary = rc & 0xff;
    bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                   (schemaCheck && primary == SQLITE_ERROR);
    return Problem{corrupt, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
  };

  if (std::string error = MakeFolders(file_.parent_path()); !error.empty()) {
    return Problem{false, error};
  }
  // Created here rather than by SQLite so the player's data is private from the first byte;
  // SQLite gives the -wal and -shm files the mode of this one.
  int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Problem{false, std::strerror(errno)};
  ::fchmod(fd, 0600);
  ::close(fd);

  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return failed(rc, false);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1) return Problem{false, "the file is read-only"};
  const sql::Database db(db_);

  // Looked at before anything is written, so a stranger's database is moved aside untouched.
  long long applicationId = 0;
  long long version = 0;
  long long objects = 0;
  if ((rc = sql::QueryInt(db, "PRAGMA application_id", &applicationId)) != SQLITE_OK ||
      (rc = sql::QueryInt(db, "PRAGMA user_version", &version)) != SQLITE_OK ||
      (rc = sql::QueryInt(db, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK) {
    return failed(rc, false);
  }
  bool fresh = applicationId == 0 && version == 0 && objects == 0;
  if (!fresh && (applicationId != kApplicationId || version != kSchemaVersion)) {
    return Problem{true, "not a prefs store of this game"};
  }

  // Each write then appends to the WAL without waiting for the disk; a power cut can lose the
  // last writes but never damages the file.
  std::string mode;
  if ((rc = sql::QueryText(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK ||
      (rc = db.ExecCode("PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
    return failed(rc, false);
  }
  if (fresh && (rc = db.ExecCode(CreateSchemaSql())) != SQLITE_OK) return failed(rc, false);

  std::string check;
  if ((rc = sql::QueryText(db, "PRAGMA quick_check", &check)) != SQLITE_OK) {
    return failed(rc, false);
  }
  if (check != "ok") return Problem{true, check};

  std::string invalidRow;
  rc = LoadRows(db, mirror_, &invalidRow);
  if (!invalidRow.empty()) return Problem{true, invalidRow};
  if (rc != SQLITE_OK) return failed(rc, true);
  return PrepareStatements();
}

std::optional<SqlitePrefs::Problem> SqlitePrefs::PrepareStatements() {
  struct Entry {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Entry entries[] = {
      {&setInt_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, 'int', ?2) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&setString_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, 'string', ?2) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&deleteKey_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const Entry& entry : entries) {
    int rc =
        sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr);
    if (rc != SQLITE_OK) {
      // The table is there but not in our shape (say, no unique key).
      int primary = rc & 0xff;
      return Problem{
          primary == SQLITE_ERROR || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT,
          sqlite3_errmsg(db_)};
    }
  }
  return std::nullopt;
}

// Best effort for a store we may read but not write (a read-only folder or file): the player
// still sees their progress this session.
void SqlitePrefs::LoadReadOnly() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    const sql::Database readOnly(db);
    long long applicationId = 0;
    std::string invalidRow;
    if (sql::QueryInt(readOnly, "PRAGMA application_id", &applicationId) != SQLITE_OK ||
        applicationId != kApplicationId || LoadRows(readOnly, mirror_, &invalidRow) != SQLITE_OK ||
        !invalidRow.empty()) {
      mirror_.DeleteAll();
    }
  }
  sqlite3_close_v2(db);
}

void SqlitePrefs::Close() {
  for (sqlite3_stmt** statement : {&setInt_, &setString_, &deleteKey_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  writing_ = false;
}

void SqlitePrefs::Run(sqlite3_stmt* statement, bool bound) {
  int rc = bound ? sqlite3_step(statement) : SQLITE_TOOBIG;
  std::string reason = rc == SQLITE_DONE ? "" : bound ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) StopWriting(reason);
}

// After one failed write the file no longer matches the mirror, so later writes would only make
// a mix of old and new; the session carries on from memory and says so once.
void SqlitePrefs::StopWriting(std::string_view reason) {
  writing_ = false;
  LogError("prefs: cannot write " + file_.string() + " (" + std::string(reason) +
           "); this session's changes stay in memory only");
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
  const PrefsValue* old = mirror_.Find(key);
  const int* oldNumber = old ? std::get_if<int>(old) : nullptr;
  if (oldNumber && *oldNumber == value) return;
  if (writing_) {
    bool bound = true;
    BindText(setInt_, 1, key, &bound);
    bound = bound && sqlite3_bind_int(setInt_, 2, value) == SQLITE_OK;
    Run(setInt_, bound);
  }
  mirror_.SetInt(key, value);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  const PrefsValue* old = mirror_.Find(key);
  const std::string* oldText = old ? std::get_if<std::string>(old) : nullptr;
  if (oldText && *oldText == value) return;
  if (writing_) {
    bool bound = true;
    BindText(setString_, 1, key, &bound);
    BindText(setString_, 2, value, &bound);
    Run(setString_, bound);
  }
  mirror_.SetString(key, value);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  if (!mirror_.HasKey(key)) return;
  if (writing_) {
    bool bound = true;
    BindText(deleteKey_, 1, key, &bound);
    Run(deleteKey_, bound);
  }
  mirror_.DeleteKey(key);
}

void SqlitePrefs::DeleteAll() {
  if (mirror_.Empty()) return;
  if (writing_) Run(deleteAll_, true);
  mirror_.DeleteAll();
}

std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::filesystem::path& file) {
  try {
    return SqlitePrefs::Open(file);
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the game still gets a store.
    LogError(std::string("prefs: cannot open ") + file.string() + " (" + e.what() +
             "); this session's changes stay in memory only");
    return MakeMemoryPrefs();
  }
}

}  // namespace engine
