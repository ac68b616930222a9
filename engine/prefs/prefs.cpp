/*
 * Static front for preferences: each call goes to the one current backend, an in-memory store
 * until another is installed. Keyed calls first report to Touch, passing true for reads and false
 * for writes, and then reach the backend.
 */
#include "engine/prefs/prefs.h"

#include <utility>

namespace engine {
namespace {

// Built on first use, so a component that runs before the frontend chooses a store still works.
std::unique_ptr<PrefsBackend>& Current() {
  static std::unique_ptr<PrefsBackend> backend = MakeMemoryPrefs();
  return backend;
}

}  // namespace

void Prefs::Use(std::unique_ptr<PrefsBackend> backend) {
  // Assigning destroys the old backend, so references obtained earlier from Backend() dangle.
  Current() = backend ? std::move(backend) : MakeMemoryPrefs();
}

std::unique_ptr<PrefsBackend> Prefs::Exchange(std::unique_ptr<PrefsBackend> backend) {
  // Moving out leaves the slot null, so Use must follow at once to refill it; a null argument
  // installs a fresh, empty memory store.
  std::unique_ptr<PrefsBackend> previous = std::move(Current());
  Use(std::move(backend));
  return previous;
}

PrefsBackend& Prefs::Backend() {
  return *Current();
}

// Returns the replaced watch so that a caller can put it back when done.
Prefs::KeyWatch* Prefs::Watch(KeyWatch* watch) {
  KeyWatch* previous = watch_;
  watch_ = watch;
  return previous;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  Touch(key, true);
  return Backend().GetInt(key).value_or(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  Touch(key, false);
  Backend().SetInt(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  Touch(key, true);
  // The default also covers a key whose value the backend does not return as a string, such as an
  // int in MemoryPrefs.
  if (std::optional<std::string> value = Backend().GetString(key)) return std::move(*value);
  return std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Touch(key, false);
  Backend().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
  Touch(key, true);
  return Backend().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
  Touch(key, false);
  Backend().DeleteKey(key);
}

void Prefs::DeleteAll() {
  Backend().DeleteAll();
}

}  // namespace engine
