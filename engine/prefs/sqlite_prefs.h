#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/memory_prefs.h"
#include "engine/prefs/prefs_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's store on disk: one SQLite file in WAL mode, one row per key with its type. The
// whole table is loaded into a mirror at open and every write goes to both, so reads cost a hash
// lookup and the mirror always equals what this process has committed to the file.
class SqlitePrefs final : public PrefsBackend {
 public:
  // Never fails: whatever goes wrong on disk, the store still serves the session from memory.
  static std::unique_ptr<SqlitePrefs> Open(std::filesystem::path file);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::optional<int> GetInt(std::string_view key) override { return mirror_.GetInt(key); }
  std::optional<std::string> GetString(std::string_view key) override {
    return mirror_.GetString(key);
  }
  bool HasKey(std::string_view key) override { return mirror_.HasKey(key); }
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PrefsValue>> Entries() override { return mirror_.Entries(); }
  // The file's own connection while it is written; the mirror's memory database otherwise.
  sql::Database Database() override {
    return writing_ ? sql::Database(db_) : mirror_.Database();
  }

 private:
  struct Problem {
    bool corrupt;  // the file is not a valid store, as opposed to one we cannot use right now
    std::string reason;
  };

  explicit SqlitePrefs(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<Problem> Connect();
  std::optional<Problem> PrepareStatements();
  void LoadReadOnly();
  void Close();
  // Steps a bound write statement; on failure the store goes on in memory only.
  void Run(sqlite3_stmt* statement, bool bound);
  void StopWriting(std::string_view reason);

  std::filesystem::path file_;
  MemoryPrefs mirror_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setString_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  bool writing_ = false;  // writes reach the file
};

}  // namespace engine
