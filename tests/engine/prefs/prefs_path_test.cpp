/*
 * Checks how the default path of the preferences file follows from two environment variables. Each
 * case sets or unsets both through scoped overrides, asks for the path and compares it as text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/prefs_backend.h"

namespace {

// Sets or unsets a variable for one scope and puts the old value back.
class EnvOverride {
 public:
  // Keeps only the pointer to the name, so the name must outlive the object; the literals used
  // here do.
  EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change; an empty saved_ records that the variable was not set at all.
    if (const char* old = getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultPrefsPath, FollowsTheDataDirectoryConvention) {
  struct Case {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string want;
  };
  // An absolute data directory wins, even without a home. An unset, empty or relative one falls
  // back to .local/share under home, and without a home the file lands in the current directory.
  const Case cases[] = {
      {"/srv/data", "/home/ines", "/srv/data/cricket/prefs.db"},
      {std::nullopt, "/home/ines", "/home/ines/.local/share/cricket/prefs.db"},
      {"", "/home/ines", "/home/ines/.local/share/cricket/prefs.db"},
      {"relative/data", "/home/ines", "/home/ines/.local/share/cricket/prefs.db"},
      {"/srv/data", std::nullopt, "/srv/data/cricket/prefs.db"},
      {std::nullopt, std::nullopt, "./cricket-prefs.db"},
      {std::nullopt, "", "./cricket-prefs.db"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
    EnvOverride dataHome("XDG_DATA_HOME", c.dataHome);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(engine::DefaultPrefsPath().string(), c.want);
  }
}

}  // namespace
