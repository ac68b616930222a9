#pragma once
// The store's SQL, for the store itself and for the game's own tables beside its keys (the match
// records): a typed handle on a connection, prepared statements with every value bound as a
// parameter, rows read with each column's type checked, changes made all or nothing, and the
// local time as text. Nothing here throws; a failure shows in the result.

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sql {

// A connection someone else owns (the store): cheap to copy, empty when there is none.
class Database {
 public:
  Database() = default;
  explicit Database(sqlite3* db) : db_(db) {}
  explicit operator bool() const { return db_ != nullptr; }
  bool operator==(const Database& other) const { return db_ == other.db_; }

  // Runs one or more statements with no parameters; the SQLite result code (0: done).
  int ExecCode(const std::string& sql) const;
  bool Exec(const std::string& sql) const { return ExecCode(sql) == 0; }
  long long LastInsertId() const;
  // The text of the last error on this connection.
  std::string ErrorText() const;

  // Runs `body` (returning true when it all went) as one change: all of it or nothing. A
  // savepoint, so it nests inside a transaction the caller opened.
  template <class Body>
  bool Atomically(Body body) const {
    if (!Exec("SAVEPOINT engine_sql")) return false;
    const bool ok = body();
    if (!ok) Exec("ROLLBACK TO engine_sql");
    Exec("RELEASE engine_sql");
    return ok;
  }

  sqlite3* raw() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// One prepared statement. A statement that did not prepare binds nothing and steps to an error.
class Statement {
 public:
  enum class Step { Row, Done, Error };

  Statement(const Database& db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return s_ != nullptr; }
  // The SQLite result code of the prepare (0: prepared).
  int prepareCode() const { return prepareCode_; }
  Statement& Bind(int index, long long value);
  Statement& Bind(int index, double value);
  // An empty view binds the empty text, never NULL.
  Statement& Bind(int index, std::string_view value);
  Statement& BindNull(int index);

  Step Next();
  // The SQLite result code of the last Next (100: a row, 101: done).
  int stepCode() const { return stepCode_; }
  // Steps a statement that returns no rows; true when it went.
  bool Run() { return Next() == Step::Done; }

  // The current row's columns, unchecked: 0 or "" when the column is NULL or of another type.
  long long Int(int column) const;
  std::string Text(int column) const;
  bool IsInteger(int column) const;
  bool IsText(int column) const;
  bool IsNull(int column) const;

  sqlite3_stmt* raw() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
  int prepareCode_ = 0;
  int stepCode_ = 0;
};

// Reads the current row's columns one after another, checking each against the type the schema
// gives it; one that disagrees marks the row broken.
class Row {
 public:
  explicit Row(const Statement& s) : s_(s.raw()) {}
  // An integer within [lo, hi].
  long long Int(long long lo, long long hi);
  bool Bool() { return Int(0, 1) != 0; }
  double Real();
  // NULL, or a number.
  std::optional<double> OptionalReal();
  std::string Text();
  bool broken() const { return broken_; }

 private:
  template <class T>
  T Broken(T v) {
    broken_ = true;
    return v;
  }
  sqlite3_stmt* s_;
  int col_ = 0;
  bool broken_ = false;
};

// The first column of the first row into `out` (0 or "" when there is no row); the SQLite result
// code, 0 unless the query failed.
int QueryInt(const Database& db, const std::string& sql, long long* out);
int QueryText(const Database& db, const std::string& sql, std::string* out);

// The local time now, formatted by strftime (say "%Y-%m-%d %H:%M").
std::string LocalTime(const char* format);

}  // namespace engine::sql
