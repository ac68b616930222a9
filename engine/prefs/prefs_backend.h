#pragma once
// The player's persistent key-value store. Every key holds either an integer or a string; the type
// belongs to the key and changes with each write, so reading a key as the other type finds nothing.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/sql.h"

namespace engine {

// One stored value; the alternative held is the key's type.
using PrefsValue = std::variant<int, std::string>;

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  // nullopt: absent or a string
  virtual std::optional<int> GetInt(std::string_view key) = 0;
  // nullopt: absent or an int
  virtual std::optional<std::string> GetString(std::string_view key) = 0;
  // Replaces any value and its type.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every key with its value, sorted by key: the whole store as a replay starts from it.
  virtual std::vector<std::pair<std::string, PrefsValue>> Entries() = 0;
  // The SQLite database beside the keys, where the game keeps tables of its own (the match
  // records); the key-value table is never touched through it. Owned by the store, valid until
  // the store goes. A memory store opens a memory database on first use; a file store whose file
  // cannot be written hands out such a memory database too. Empty only if SQLite fails.
  virtual sql::Database Database() = 0;
};

std::unique_ptr<PrefsBackend> MakeMemoryPrefs();

// Opens (creating folders and file as needed) the SQLite store at `file`. Never throws.
// A file that is not a valid store is moved aside as "<file>.corrupt-YYYYMMDD-HHMMSS" and replaced
// by an empty store; a store that cannot be written keeps the session's values in memory only.
// Either case is logged once with LogError.
std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::filesystem::path& file);

// $XDG_DATA_HOME/cricket/prefs.db, else ~/.local/share/cricket/prefs.db (HOME unset:
// ./cricket-prefs.db)
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
