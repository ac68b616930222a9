/*
 * Keeps preferences in a hash table of typed values and, separately, opens an in-memory SQLite
 * database on request. The getters and HasKey go through Find, and both setters go through Put.
 * The database handle belongs to this object and is shared by every Database() call until the
 * destructor closes it.
 */
#include "engine/prefs/memory_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace engine {

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() {
  return std::make_unique<MemoryPrefs>();
}

MemoryPrefs::~MemoryPrefs() {
  sqlite3_close_v2(database_);
}

sql::Database MemoryPrefs::Database() {
  if (!database_ && sqlite3_open(":memory:", &database_) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, so it must be closed here;
    // resetting it to null lets the next call try again.
    sqlite3_close_v2(database_);
    database_ = nullptr;
  }
  return sql::Database(database_);
}

const PrefsValue* MemoryPrefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::optional<int> MemoryPrefs::GetInt(std::string_view key) {
  const PrefsValue* value = Find(key);
  // A value stored as a string yields nullopt here rather than being converted, although HasKey
  // still reports the key.
  if (const int* number = value ? std::get_if<int>(value) : nullptr) return *number;
  return std::nullopt;
}

std::optional<std::string> MemoryPrefs::GetString(std::string_view key) {
  const PrefsValue* value = Find(key);
  if (const std::string* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
  return std::nullopt;
}

void MemoryPrefs::Put(std::string_view key, PrefsValue value) {
  // Looking up first means an overwrite builds no key string; the new value may also change the
  // stored type.
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool MemoryPrefs::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void MemoryPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::DeleteAll() {
  values_.clear();
}

std::vector<std::pair<std::string, PrefsValue>> MemoryPrefs::Entries() {
  std::vector<std::pair<std::string, PrefsValue>> out(values_.begin(), values_.end());
  // Hash table order is unspecified, so sorting by key makes the listing repeatable.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace engine
