#include <cstdlib>

#include "engine/prefs/prefs_backend.h"

namespace engine {

std::filesystem::path DefaultPrefsPath() {
  // The data-directory convention says to ignore an empty or relative XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') {
    return std::filesystem::path(dataHome) / "cricket" / "prefs.db";
  }
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "cricket" / "prefs.db";
  }
  return std::filesystem::path(".") / "cricket-prefs.db";
}

}  // namespace engine
