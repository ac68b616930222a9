/*
 * Tests the static Prefs front over both kinds of store, chosen by a bool parameter. SetUp
 * installs a store for the whole process and TearDown takes it out, so each test begins with an
 * empty one.
 */
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/prefs_backend.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::Prefs;

class PrefsFacadeTest : public ::testing::TestWithParam<bool> {  // true: SQLite store
 protected:
  // A second call within a test opens the same file again for SQLite but makes a new, empty memory
  // store.
  std::unique_ptr<engine::PrefsBackend> Open() {
    return GetParam() ? engine::OpenSqlitePrefs(dir / "prefs.db") : engine::MakeMemoryPrefs();
  }
  void SetUp() override { Prefs::Use(Open()); }
  void TearDown() override { Prefs::Use(nullptr); }  // closes the file before the folder goes
  prefs_test::TempDir dir;
};

TEST_P(PrefsFacadeTest, AbsentAndMistypedKeysReadAsTheCallersDefault) {
  EXPECT_EQ(Prefs::GetInt("CurrentOvers", 2), 2);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
  EXPECT_EQ(Prefs::GetString("YouChoose"), "");
  EXPECT_EQ(Prefs::GetString("Sound", "Off"), "Off");
  EXPECT_FALSE(Prefs::HasKey("CurrentOvers"));  // a default is never written back

  // Each key now holds the other type. The string "20" is not parsed, so GetInt still answers with
  // the caller's 2.
  Prefs::SetString("CurrentOvers", "20");
  Prefs::SetInt("YouChoose", 1);
  EXPECT_EQ(Prefs::GetInt("CurrentOvers", 2), 2);
  EXPECT_EQ(Prefs::GetString("YouChoose", "Bowl"), "Bowl");
  EXPECT_EQ(Prefs::GetString("CurrentOvers", "x"), "20");
  EXPECT_EQ(Prefs::GetInt("YouChoose", 5), 1);
}

TEST_P(PrefsFacadeTest, WritesDeletesAndClearsThroughTheBackendInUse) {
  Prefs::SetInt("Coins", 1000);
  Prefs::SetString("FirstStricker", "Tomas Varga");
  // Read past the front, to show that the write landed in the installed store.
  EXPECT_EQ(Prefs::Backend().GetInt("Coins"), 1000);
  EXPECT_EQ(Prefs::GetString("FirstStricker"), "Tomas Varga");
  Prefs::DeleteKey("Coins");
  EXPECT_EQ(Prefs::GetInt("Coins", -1), -1);
  EXPECT_TRUE(Prefs::HasKey("FirstStricker"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("FirstStricker"));
}

TEST_P(PrefsFacadeTest, UseReplacesTheStore) {
  Prefs::SetInt("Coins", 640);
  Prefs::Use(Open());
  // The file keeps the value across stores; the memory store starts again empty.
  EXPECT_EQ(Prefs::GetInt("Coins"), GetParam() ? 640 : 0);
  // With no store given, the front still works: 640 is out of sight even for SQLite, and a new
  // write can be read back.
  Prefs::Use(nullptr);
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  Prefs::SetInt("Coins", 5);
  EXPECT_EQ(Prefs::GetInt("Coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsFacadeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

}  // namespace
