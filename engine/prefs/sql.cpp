/*
 * Wraps SQLite's C calls so that failures come back as result codes, empty values or a flag rather
 * than as exceptions. A Statement is prepared from a Database, bound by parameter numbers that
 * start at 1, stepped with Next, then read by column numbers that start at 0. Row walks the
 * current row through the same raw handle, so the Statement must outlive it and be standing on a
 * row. QueryInt and QueryText go through that cycle once, by way of QueryFirst.
 */
#include "engine/prefs/sql.h"

#include <sqlite3.h>

#include <ctime>

namespace engine::sql {

int Database::ExecCode(const std::string& sql) const {
  // The code is nonzero, so Exec returns false and Atomically gives up before running its body.
  if (!db_) return SQLITE_MISUSE;
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

long long Database::LastInsertId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

std::string Database::ErrorText() const {
  return db_ ? sqlite3_errmsg(db_) : "no database";
}

Statement::Statement(const Database& db, const std::string& sql) {
  if (!db) {
    prepareCode_ = SQLITE_MISUSE;
    return;
  }
  // With no tail pointer requested, only the first statement in `sql` is compiled.
  prepareCode_ = sqlite3_prepare_v2(db.raw(), sql.c_str(), -1, &s_, nullptr);
  if (prepareCode_ != SQLITE_OK) {
    sqlite3_finalize(s_);
    s_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(s_); }

Statement& Statement::Bind(int index, long long value) {
  if (s_) sqlite3_bind_int64(s_, index, value);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (s_) sqlite3_bind_double(s_, index, value);
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not live until
// Next.
Statement& Statement::Bind(int index, std::string_view value) {
  // An empty view may carry a null pointer, which SQLite would store as NULL.
  if (s_) sqlite3_bind_text(s_, index, value.data() ? value.data() : "",
                            static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (s_) sqlite3_bind_null(s_, index);
  return *this;
}

Statement::Step Statement::Next() {
  stepCode_ = s_ ? sqlite3_step(s_) : SQLITE_ERROR;
  if (stepCode_ == SQLITE_ROW) return Step::Row;
  return stepCode_ == SQLITE_DONE ? Step::Done : Step::Error;
}

long long Statement::Int(int column) const {
  return s_ ? sqlite3_column_int64(s_, column) : 0;
}

std::string Statement::Text(int column) const {
  const auto* text = s_ ? reinterpret_cast<const char*>(sqlite3_column_text(s_, column)) : nullptr;
  if (!text) return {};
  // The size is asked for after the text, since fetching the text may convert the value; using it
  // keeps embedded zero bytes.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s_, column)));
}

bool Statement::IsInteger(int column) const {
  return s_ && sqlite3_column_type(s_, column) == SQLITE_INTEGER;
}

bool Statement::IsText(int column) const {
  return s_ && sqlite3_column_type(s_, column) == SQLITE_TEXT;
}

bool Statement::IsNull(int column) const {
  return !s_ || sqlite3_column_type(s_, column) == SQLITE_NULL;
}

// The column advances even when the check fails, so later reads stay aligned and broken() can be
// tested once at the end. Bool, for example, passes 0 and 1: a stored 2 returns 0 and marks the
// row.
long long Row::Int(long long lo, long long hi) {
  const int c = col_++;
  if (sqlite3_column_type(s_, c) != SQLITE_INTEGER) return Broken(0);
  const long long v = sqlite3_column_int64(s_, c);
  return v < lo || v > hi ? Broken(0) : v;
}

double Row::Real() {
  const int c = col_++;
  const int t = sqlite3_column_type(s_, c);
  if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return Broken(0);
  return sqlite3_column_double(s_, c);
}

std::optional<double> Row::OptionalReal() {
  // Peeks without advancing, because Real moves past the column itself.
  if (sqlite3_column_type(s_, col_) == SQLITE_NULL) {
    ++col_;
    return std::nullopt;
  }
  return Real();
}

std::string Row::Text() {
  const int c = col_++;
  if (sqlite3_column_type(s_, c) != SQLITE_TEXT) return Broken(std::string());
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
  return std::string(t, static_cast<size_t>(sqlite3_column_bytes(s_, c)));
}

namespace {

// Steps to the first row and hands it to `take`; a query with no row is not a failure.
template <class Take>
int QueryFirst(const Database& db, const std::string& sql, Take take) {
  Statement q(db, sql);
  if (!q.ok()) return q.prepareCode();
  const Statement::Step step = q.Next();
  if (step == Statement::Step::Row) take(q);
  // Row (100) and done (101) both become 0, leaving nonzero codes for failures.
  return step == Statement::Step::Error ? q.stepCode() : SQLITE_OK;
}

}  // namespace

int QueryInt(const Database& db, const std::string& sql, long long* out) {
  *out = 0;
  return QueryFirst(db, sql, [out](const Statement& q) { *out = q.Int(0); });
}

int QueryText(const Database& db, const std::string& sql, std::string* out) {
  out->clear();
  return QueryFirst(db, sql, [out](const Statement& q) { *out = q.Text(0); });
}

std::string LocalTime(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace engine::sql
