/*
 * Checks one contract for key-value stores against two implementations, one in memory and one in
 * an SQLite file. The suite's parameter carries a factory, and the fixture calls it to give each
 * test a new store in a temporary folder of its own. The type rules are tested by replaying short
 * lists of writes on a single key and then comparing the integer read, the string read and the
 * key's presence. Tests use the store only through the backend interface, so a new implementation
 * joins by adding one more parameter.
 */
#include "engine/prefs/prefs_backend.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::PrefsBackend;

// The same contract holds for the memory store and the store on disk.
struct BackendKind {
  const char* name;
  // Takes the folder even though the memory store ignores it, so that both factories fit one
  // signature.
  std::function<std::unique_ptr<PrefsBackend>(const prefs_test::TempDir&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter;
// otherwise it would dump the struct's bytes.
void PrintTo(const BackendKind& k, std::ostream* os) {
  *os << k.name;
}

class PrefsBackendTest : public ::testing::TestWithParam<BackendKind> {
 protected:
  // Must stay declared before store: the store's initializer uses the folder, and members are
  // destroyed in reverse order, so the store closes before its folder goes.
  prefs_test::TempDir dir;
  std::unique_ptr<PrefsBackend> store = GetParam().make(dir);
};

struct Write {
  // Tells which field counts: number for Int, text for String, neither for Delete.
  enum Kind { Int, String, Delete } kind;
  int number;
  std::string text;
};
Write SetI(int number) {
  return {Write::Int, number, ""};
}
Write SetS(std::string text) {
  return {Write::String, 0, std::move(text)};
}
Write Del() {
  return {Write::Delete, 0, ""};
}

struct TypeCase {
  const char* name;
  std::vector<Write> writes;  // applied in order to the key "K"
  // An empty optional means that the read must find nothing. A key has one type at a time, so no
  // case fills both fields.
  std::optional<int> wantInt;
  std::optional<std::string> wantString;
};

TEST_P(PrefsBackendTest, ReadsFollowTheTypeOfTheLastWrite) {
  const TypeCase cases[] = {
      {"absent", {}, std::nullopt, std::nullopt},
      {"int", {SetI(5)}, 5, std::nullopt},
      {"string", {SetS("Bat")}, std::nullopt, "Bat"},
      {"empty string is a value", {SetS("")}, std::nullopt, ""},
      {"digits stay a string", {SetS("123")}, std::nullopt, "123"},
      {"int replaced by string", {SetI(5), SetS("5")}, std::nullopt, "5"},
      {"string replaced by int", {SetS("7"), SetI(7)}, 7, std::nullopt},
      {"int overwritten", {SetI(5), SetI(-3)}, -3, std::nullopt},
      {"smallest int", {SetI(INT_MIN)}, INT_MIN, std::nullopt},
      {"largest int", {SetI(INT_MAX)}, INT_MAX, std::nullopt},
      {"deleted", {SetI(5), Del()}, std::nullopt, std::nullopt},
      {"written again after delete", {SetS("a"), Del(), SetI(9)}, 9, std::nullopt},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store and one key, so a value left by the case before would break
    // "absent".
    store->DeleteAll();
    for (const Write& w : c.writes) {
      if (w.kind == Write::Int) store->SetInt("K", w.number);
      if (w.kind == Write::String) store->SetString("K", w.text);
      if (w.kind == Write::Delete) store->DeleteKey("K");
    }
    EXPECT_EQ(store->GetInt("K"), c.wantInt);
    EXPECT_EQ(store->GetString("K"), c.wantString);
    // Presence must agree with the typed reads: an empty string still counts as present, a deleted
    // key does not.
    EXPECT_EQ(store->HasKey("K"), c.wantInt.has_value() || c.wantString.has_value());
  }
}

TEST_P(PrefsBackendTest, KeysAreExactAndIndependent) {
  // Four separate keys that differ in letter case, a trailing space or by being empty; a store
  // that trimmed or folded keys would overwrite one with another.
  store->SetInt("Coins", 1);
  store->SetInt("coins", 2);
  store->SetInt("Coins ", 3);
  store->SetInt("", 4);
  store->DeleteKey("Coin");  // a prefix is another key
  EXPECT_EQ(store->GetInt("Coins"), 1);
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_EQ(store->GetInt("Coins "), 3);
  EXPECT_EQ(store->GetInt(""), 4);
  EXPECT_FALSE(store->HasKey("Coin"));
}

TEST_P(PrefsBackendTest, DeleteAllEmptiesAndStoreStaysUsable) {
  store->SetInt("Coins", 500);
  store->SetString("YouChoose", "Bat");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_FALSE(store->HasKey("YouChoose"));
  store->SetInt("Coins", 20);
  EXPECT_EQ(store->GetInt("Coins"), 20);
}

// Runs each test above once per store. The last lambda turns the label into the test name's
// suffix, so labels must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsBackendTest,
                         ::testing::Values(BackendKind{"Memory",
                                                       [](const prefs_test::TempDir&) {
                                                         return engine::MakeMemoryPrefs();
                                                       }},
                                           BackendKind{"Sqlite",
                                                       [](const prefs_test::TempDir& dir) {
                                                         return engine::OpenSqlitePrefs(dir /
                                                                                        "prefs.db");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
