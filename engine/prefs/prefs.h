#pragma once
// The store the game calls: static, so any component reads and writes it without a handle, and a
// freshly loaded scene sees at once what the previous one wrote.

#include <memory>
#include <string>
#include <string_view>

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
};

}  // namespace engine
