#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/prefs/prefs_backend.h"

namespace engine {

// Holds every value in a hash table. Tests use it as the whole store; the SQLite store keeps one
// as its mirror so that reads never touch the disk.
class MemoryPrefs final : public PrefsBackend {
 public:
  MemoryPrefs() = default;
  MemoryPrefs(const MemoryPrefs&) = delete;
  MemoryPrefs& operator=(const MemoryPrefs&) = delete;
  std::optional<int> GetInt(std::string_view key) override;
  std::optional<std::string> GetString(std::string_view key) override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PrefsValue>> Entries() override;
  sql::Database Database() override;
  ~MemoryPrefs() override;

  // nullptr when absent; valid until the next write.
  const PrefsValue* Find(std::string_view key) const;
  bool Empty() const { return values_.empty(); }

 private:
  // Lets lookups take a string_view without building a std::string per read.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  void Put(std::string_view key, PrefsValue value);

  std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>> values_;
  sqlite3* database_ = nullptr;  // opened by the first Database()
};

}  // namespace engine
