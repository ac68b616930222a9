#pragma once
// The store the game calls: static, so any component reads and writes it without a handle, and a
// freshly loaded scene sees at once what the previous one wrote.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/prefs/prefs_backend.h"

namespace engine {

class Prefs {
 public:
  // Replaces the backend in use (nullptr: a fresh memory store).
  static void Use(std::unique_ptr<PrefsBackend> backend);
  // Like Use, handing back the backend it replaces (to be put back later).
  static std::unique_ptr<PrefsBackend> Exchange(std::unique_ptr<PrefsBackend> backend);
  // A memory store until Use is called.
  static PrefsBackend& Backend();
  // A key that is absent, or that holds a string, reads as `defaultValue` (never written back).
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  // A key that is absent, or that holds an integer, reads as `defaultValue`.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // The database beside the keys, for the game's own tables (see PrefsBackend::Database).
  static sql::Database Database() { return Backend().Database(); }

  // While a watch is given, every key the game touches is noted, and those whose first touch
  // was a read (GetInt, GetString, HasKey) rather than a write or a delete: all of the store a
  // stretch of play depends on. Watch returns the watch given before (nullptr: none), to be
  // given back.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;
  struct KeyWatch {
    KeySet touched, readFirst;
    void Clear() {
      touched.clear();
      readFirst.clear();
    }
  };
  static KeyWatch* Watch(KeyWatch* watch);

 private:
  static void Touch(std::string_view key, bool read) {
    if (!watch_ || watch_->touched.contains(key)) return;
    watch_->touched.emplace(key);
    if (read) watch_->readFirst.emplace(key);
  }
  static inline KeyWatch* watch_ = nullptr;
};

}  // namespace engine
