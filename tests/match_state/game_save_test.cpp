/*
 * These tests build GameSave components in a small engine and check how one copy lives on across
 * scene loads and how it answers questions about teams, captains and kits. The helpers supply a
 * three-team roster and kits whose parts are named after them, so a lookup can be checked by name
 * alone. GameSave::instance is shared between copies, and the match number in Prefs changes which
 * kit is given. Destruction takes effect on an engine step, so the tests about lifetime step
 * between their checks.
 */
#include "match_state/game_save.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"

namespace {

PlayerDetail Player(std::string name, bool captain = false) {
  PlayerDetail p;
  p.playerName = std::move(name);
  p.isCaptain = captain;
  return p;
}

// The teams cover the captain cases: India has two flagged players, England none, and Sri Lanka
// one. India stands first, which makes Anil the answer wherever a lookup falls back to the first
// team.
CricketDetail SmallRoster() {
  CricketDetail roster;
  roster.countryAndPlayer = {
      {"India", {Player("Anil"), Player("Bhanu", true), Player("Chetan", true)}},
      {"England", {Player("Dan"), Player("Eli")}},  // no captain
      {"Sri Lanka", {Player("Fazil", true)}},
  };
  return roster;
}

// Every part's material is named "<kit> <part>", and the flag "<kit> flag".
DressData Kit(const std::string& country) {
  DressData d;
  d.country = country;
  d.flag = std::make_shared<engine::Sprite>();
  d.flag->name = country + " flag";
  auto part = [&](const char* name) {
    return engine::Material::Colored(country + " " + name, engine::Color::White());
  };
  d.pant = part("pant");
  d.shirt = part("shirt");
  d.shoes = part("shoes");
  d.helmet = part("helmet");
  d.gloves1 = part("gloves1");
  d.gloves2 = part("gloves2");
  d.glasses = part("glasses");
  d.pads = part("pads");
  return d;
}

// The roster and kits are assigned before EndBuild, so they are in place when the build closes.
// The engine owns the component, and the returned pointer is good only until its node is
// destroyed.
GameSave* Build(engine::Engine& e, CricketDetail roster, std::vector<DressData> dress = {}) {
  e.BeginBuild();
  auto* save = e.CreateNode("GameSave")->AddComponent<GameSave>();
  save->cricketData = std::move(roster);
  save->dressData = std::move(dress);
  e.EndBuild();
  return save;
}

// A missing material becomes "(none)", so it fails a comparison with a readable name instead of
// crashing on a null pointer.
std::string MaterialName(const std::shared_ptr<engine::Material>& m) {
  return m ? m->name : "(none)";
}

class GameSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::Use(engine::MakeMemoryPrefs()); }
  void TearDown() override { engine::Prefs::Use(nullptr); }
  engine::Engine e;
};

TEST_F(GameSaveTest, FirstCopyStartsAndSurvivesLoadsLaterCopiesDestroyThemselves) {
  GameSave* first = nullptr;
  GameSave* second = nullptr;
  e.scenes().Add("Menu", [&](engine::Engine& en) { first = Build(en, SmallRoster()); });
  e.scenes().Add("GameStart", [&](engine::Engine& en) {
    CricketDetail other;
    other.countryAndPlayer = {{"Pakistan", {}}};
    second = Build(en, other);
  });
  e.LoadSceneNow(0);
  ASSERT_EQ(GameSave::instance.get(), first);
  EXPECT_EQ(first->availableCountries, (std::vector<std::string>{"India", "England", "Sri Lanka"}));

  // The load takes place during the next Step, which is when the scene's builder runs and assigns
  // second.
  engine::SceneManager::LoadScene("GameStart");
  e.Step(1.0f / 60);
  ASSERT_NE(second, nullptr);
  // The later copy is marked but still there, so it can be read now. After the next Step it is
  // gone and the pointer must not be used.
  EXPECT_TRUE(second->IsDestroying());
  EXPECT_TRUE(second->availableCountries.empty());
  EXPECT_EQ(GameSave::instance.get(), first);
  e.Step(1.0f / 60);
  EXPECT_EQ(e.FindComponents<GameSave>(true), std::vector<GameSave*>{first});
  EXPECT_EQ(first->availableCountries.size(), 3u);  // not filled a second time
  EXPECT_EQ(GameSave::instance->GetCaptainName("Sri Lanka"), "Fazil");
}

TEST_F(GameSaveTest, ACopyBuiltAfterTheServiceIsGoneTakesOver) {
  GameSave* first = Build(e, SmallRoster());
  first->node()->Destroy();
  // The step carries out the destruction and leaves the instance empty, so the next copy can take
  // its place.
  e.Step(1.0f / 60);
  EXPECT_FALSE(GameSave::instance);
  GameSave* next = Build(e, SmallRoster());
  EXPECT_EQ(GameSave::instance.get(), next);
  EXPECT_FALSE(next->IsDestroying());
}

// Team names are matched exactly, so "england" counts as unknown and gets India's players, just as
// "Kenya" does.
TEST_F(GameSaveTest, PlayersOfATeamFallBackToTheFirstTeam) {
  GameSave* save = Build(e, SmallRoster());
  struct Case {
    const char* asked;
    const char* firstPlayer;
  };
  for (Case c : {Case{"England", "Dan"}, Case{"Sri Lanka", "Fazil"}, Case{"Kenya", "Anil"},
                 Case{"england", "Anil"}, Case{"", "Anil"}}) {
    SCOPED_TRACE(c.asked);
    const auto& players = save->GetPlayerDetailOfCountry(c.asked);
    ASSERT_FALSE(players.empty());
    EXPECT_EQ(players.front().playerName, c.firstPlayer);
  }
  // With no first team to fall back on, the result is an empty list. No step follows, so this
  // second copy can still be asked through its pointer.
  GameSave* empty = Build(e, {});
  EXPECT_TRUE(empty->GetPlayerDetailOfCountry("India").empty());
}

// Unlike the player list, the captain lookup has no fallback team: Kenya gives "Unkown", not
// Bhanu. The spelling is part of the expected value.
TEST_F(GameSaveTest, CaptainIsTheFirstFlaggedPlayerElseUnkown) {
  GameSave* save = Build(e, SmallRoster());
  struct Case {
    const char* team;
    const char* captain;
  };
  for (Case c : {Case{"India", "Bhanu"}, Case{"England", "Unkown"}, Case{"Kenya", "Unkown"},
                 Case{"india", "Unkown"}}) {
    SCOPED_TRACE(c.team);
    EXPECT_EQ(save->GetCaptainName(c.team), c.captain);
  }
}

// List order decides, not the closeness of the match. The kit's name must contain the asked one,
// and that test is case-sensitive: "NGLAND" is found in "ENGLAND", while "ngland" is neither
// contained nor equal.
TEST_F(GameSaveTest, KitMatchingTakesTheFirstKitEqualIgnoringCaseOrContainingTheName) {
  GameSave* save =
      Build(e, SmallRoster(),
            {Kit("West Indies"), Kit("Indians XI"), Kit("India"), Kit("ENGLAND"), Kit("Test")});
  struct Case {
    const char* asked;
    const char* kit;  // nullptr: none
  };
  const Case cases[] = {
      {"India", "Indians XI"},  // containing comes first in the list, so it wins
      {"india", "India"},       // equal ignoring case; "Indians XI" does not contain "india"
      {"England", "ENGLAND"},    {"NGLAND", "ENGLAND"}, {"ngland", nullptr},
      {"Indies", "West Indies"}, {"Pakistan", nullptr}, {"TEST", "Test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    auto flag = save->GetFlagOf(c.asked);
    auto shirt = save->GetMaterialOfCountry(c.asked, "shirt");
    if (!c.kit) {
      EXPECT_EQ(flag, nullptr);
      EXPECT_EQ(shirt, nullptr);
      continue;
    }
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->name, std::string(c.kit) + " flag");
    EXPECT_EQ(MaterialName(shirt), std::string(c.kit) + " shirt");
  }
}

// Match 3 puts every team in the kit named "Test", even Kenya, which has no kit of its own. Flags
// are looked up by team all the same.
TEST_F(GameSaveTest, TestMatchDressesEveryTeamInTheTestKit) {
  GameSave* save = Build(e, SmallRoster(), {Kit("India"), Kit("England"), Kit("Test")});
  GameData::SetMatch(3);
  for (const char* team : {"India", "England", "Kenya"}) {
    SCOPED_TRACE(team);
    EXPECT_EQ(MaterialName(save->GetMaterialOfCountry(team, "shirt")), "Test shirt");
    EXPECT_EQ(MaterialName(save->GetMaterialOfCountry(team, "pads")), "Test pads");
  }
  // The flag still shows the team.
  EXPECT_EQ(save->GetFlagOf("India")->name, "India flag");
  GameData::SetMatch(2);
  EXPECT_EQ(MaterialName(save->GetMaterialOfCountry("India", "shirt")), "India shirt");

  GameSave* noTestKit = Build(e, SmallRoster(), {Kit("India")});
  GameData::SetMatch(3);
  // Without a test kit the result is null, and India's own shirt is not used in its place.
  EXPECT_EQ(noTestKit->GetMaterialOfCountry("India", "shirt"), nullptr);
}

TEST_F(GameSaveTest, EachDressCodeGivesItsPartAndAnUnknownOneLogsAndGivesTrousers) {
  GameSave* save = Build(e, SmallRoster(), {Kit("India")});
  engine::ScopedLogCapture log;
  for (const char* part :
       {"shirt", "pads", "pant", "helmet", "gloves1", "gloves2", "shoes", "glasses"})
    EXPECT_EQ(MaterialName(save->GetMaterialOfCountry("India", part)),
              std::string("India ") + part);
  EXPECT_TRUE(log.sink.entries.empty());

  // Part codes are case-sensitive, so "Shirt" is unknown: it gives the trousers and logs one error
  // with the code as asked.
  EXPECT_EQ(MaterialName(save->GetMaterialOfCountry("India", "Shirt")), "India pant");
  EXPECT_EQ(MaterialName(save->GetMaterialOfCountry("India", "")), "India pant");
  ASSERT_EQ(log.sink.entries.size(), 2u);
  EXPECT_EQ(log.sink.entries[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.sink.entries[0].line, "Dress Code is Shirt");
  EXPECT_EQ(log.sink.entries[0].source, engine::LogSource::Game) << "the game's own line, not a fault";
  EXPECT_EQ(log.sink.entries[1].line, "Dress Code is ");

  log.sink.Clear();
  // With no kit for the team, the unknown code is not reported either: the result is null and the
  // log stays empty.
  EXPECT_EQ(save->GetMaterialOfCountry("Kenya", "cap"), nullptr);
  EXPECT_TRUE(log.sink.entries.empty());
}

TEST_F(GameSaveTest, ResetScoreDataLeavesTwelveEmptyCells) {
  GameSave* save = Build(e, SmallRoster());
  save->ResetScoreData();
  EXPECT_EQ(save->currentScoreData.size(), 12u);
  // Five filled cells show that the reset both restores the length of twelve and clears the old
  // values.
  save->currentScoreData.assign(5, ScoreData{"4"});
  save->ResetScoreData();
  ASSERT_EQ(save->currentScoreData.size(), 12u);
  for (const ScoreData& cell : save->currentScoreData) EXPECT_FALSE(cell.val.has_value());
}

// The two resets are easy to mix up: ResetBowlerOutData empties bowledPlayer and
// ResetBatasManOutData empties outPlayer. Each is run with both lists filled, so clearing the
// wrong one would show.
TEST_F(GameSaveTest, ListResetsEmptyOnlyTheirOwnList) {
  GameSave* save = Build(e, SmallRoster());
  save->outPlayer = {{"Anil", "India"}};
  save->bowledPlayer = {{"Dan", "England"}, {"Eli", "England"}};
  save->ResetBowlerOutData();
  EXPECT_TRUE(save->bowledPlayer.empty());
  EXPECT_EQ(save->outPlayer.size(), 1u);
  save->bowledPlayer = {{"Dan", "England"}};
  save->ResetBatasManOutData();
  EXPECT_TRUE(save->outPlayer.empty());
  EXPECT_EQ(save->bowledPlayer.size(), 1u);
}

}  // namespace
