// The roster that ships with the game must carry every match the menu can set up: the team
// sheets and the computer's picks rely on the squads' make-up, and every team must find its
// own kit and flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/roster/game_save_builder.h"
#include "content/roster/kits.h"
#include "content/roster/roster.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "match_state/game_data.h"

namespace {

// The order matters: the roster, the kits and availableCountries are all compared with this list
// position by position.
const std::vector<std::string> kTeams = {"India",        "Australia",   "England",   "Pakistan",
                                         "South Africa", "New Zealand", "Sri Lanka", "West Indies",
                                         "Bangladesh",   "Afghanistan"};
// Shortest match the menu offers; matches under 5 overs never clear the bowled list, so each
// over of it needs a different bowler.
constexpr int kShortestMatchOvers = 2;
constexpr int kWicketsInAnInnings = 10;

TEST(RosterContent, TenTeamsInMenuOrder) {
  CricketDetail roster = content::MakeRoster();
  std::vector<std::string> names;
  for (const CountryDetail& team : roster.countryAndPlayer) names.push_back(team.countryName);
  EXPECT_EQ(names, kTeams);
}

// One pass over each squad counts roles, hands and captains by adding up comparisons (true adds
// 1), and the limits on the whole squad are checked after the loop.
TEST(RosterContent, EverySquadCarriesTheTeamSheetAndTheComputersPicks) {
  for (const CountryDetail& team : content::MakeRoster().countryAndPlayer) {
    SCOPED_TRACE(team.countryName);
    const auto& players = team.players;
    // Two batsmen not out for as long as the innings lasts: nine down plus two at the crease.
    EXPECT_GE(players.size(), static_cast<size_t>(kWicketsInAnInnings - 1 + 2));
    EXPECT_EQ(players.size(), 11u);

    std::set<std::string> names;
    int keepers = 0, mayBowl = 0, notPureBatsmen = 0, captains = 0, left = 0, right = 0;
    // Both start at the far end of the skill range, so the first batsman and the first bowler
    // replace them whatever their skill, which is held between 0.2 and 0.95 below.
    float lowestBatsman = 1, highestBowler = 0;
    for (const PlayerDetail& p : players) {
      SCOPED_TRACE(p.playerName);
      EXPECT_FALSE(p.playerName.empty());
      // insert reports false in second when the name is already in the set, so a repeated name
      // fails at the player who repeats it.
      EXPECT_TRUE(names.insert(p.playerName).second) << "name used twice in the team";
      keepers += p.playerType == playerType::keeper;
      mayBowl += p.playerType == playerType::bowler || p.playerType == playerType::both;
      // This takes in the keeper as well as the bowlers and all-rounders, so it is a wider count
      // than mayBowl.
      notPureBatsmen += p.playerType != playerType::batsman;
      captains += p.isCaptain;
      left += p.handType == playingStyle::leftHand;
      right += p.handType == playingStyle::rightHand;

      const BattingDetail& bat = p.battingDetail;
      EXPECT_GE(bat.skillPercentage, 0.2f);
      EXPECT_LE(bat.skillPercentage, 0.95f);
      if (p.playerType == playerType::batsman)
        lowestBatsman = std::min(lowestBatsman, bat.skillPercentage);
      if (p.playerType == playerType::bowler)
        highestBowler = std::max(highestBowler, bat.skillPercentage);
      EXPECT_GT(bat.matches, 0);
      EXPECT_LE(bat.innings, bat.matches);
      EXPECT_LE(bat.bestScore, bat.runs);
      // The best score has to agree with the milestones: a player with a century needs at least
      // 100, one with only half-centuries at least 50, and one with neither can have 0.
      EXPECT_GE(bat.bestScore, bat.centuries > 0 ? 100 : bat.halfCenturies > 0 ? 50 : 0);
      EXPECT_GT(bat.battingAvg, 2.0f);
      EXPECT_LT(bat.battingAvg, 65.0f);
      EXPECT_GT(bat.strikeRate, 50.0f);
      EXPECT_LT(bat.strikeRate, 150.0f);
      const BowlingDetail& bowl = p.bowlingDetail;
      // Batting and bowling figures describe the same career, so the match counts must agree.
      // Since matches is above 0, the wicket check for bowlers below also means that a bowler has
      // taken a wicket.
      EXPECT_EQ(bowl.matches, bat.matches);
      if (p.playerType == playerType::bowler) {
        EXPECT_GT(bowl.wickets, bowl.matches / 2);
        EXPECT_GT(bowl.bowlingAvg, 15.0f);
        EXPECT_LT(bowl.bowlingAvg, 50.0f);
      }
      // An average is runs per wicket and has no value without wickets; the roster must hold 0
      // there. This concerns players other than pure bowlers, who have wickets by the check above.
      if (bowl.wickets == 0) {
        EXPECT_EQ(bowl.bowlingAvg, 0.0f);
      }
    }
    EXPECT_EQ(keepers, 1);
    EXPECT_GE(mayBowl, 5);
    // The bowling sheet shows everyone but pure batsmen; a short match needs a fresh one each
    // over, a long one at least one to clear the bowled list for.
    EXPECT_GE(notPureBatsmen, kShortestMatchOvers);
    EXPECT_EQ(captains, 1);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    // The weakest pure batsman must still bat better than the strongest pure bowler. Keepers and
    // all-rounders are left out of both sides.
    EXPECT_GT(lowestBatsman, highestBowler);
  }
}

// The straight-line distance between two colours in red, green and blue; alpha is ignored. A
// difference of 0.15 in each channel gives the square root of 0.0675, about 0.26, which just
// passes the 0.25 asked of shirts below.
float ColourDistance(engine::Color a, engine::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

TEST(RosterContent, KitsTellTheTeamsApartAndTheTestKitIsWhite) {
  std::vector<DressData> kits = content::MakeDressData();
  // One kit for each team and the Test kit last. This stops the test on a mismatch, because the
  // loop and back() below rely on that layout.
  ASSERT_EQ(kits.size(), kTeams.size() + 1);
  for (size_t i = 0; i < kits.size(); ++i) {
    SCOPED_TRACE(kits[i].country);
    EXPECT_EQ(kits[i].country, i < kTeams.size() ? kTeams[i] : "Test");
    for (const auto* part : {&kits[i].pant, &kits[i].shirt, &kits[i].shoes, &kits[i].helmet,
                             &kits[i].gloves1, &kits[i].gloves2, &kits[i].glasses, &kits[i].pads})
      EXPECT_NE(*part, nullptr);
    // These two stop the test instead of letting it go on, since the texture is reached through
    // the flag.
    ASSERT_NE(kits[i].flag, nullptr);
    ASSERT_NE(kits[i].flag->texture, nullptr);
    // Comparing with the earlier kits covers each pair once. The Test kit takes part too, so no
    // team's shirt may come close to white.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(ColourDistance(kits[i].shirt->color, kits[j].shirt->color), 0.25f)
          << "shirt too close to " << kits[j].country;
  }
  // The last kit is the Test one. The floor for blue is a little lower, which leaves room for a
  // slightly creamy white.
  for (const auto& m : {kits.back().shirt, kits.back().pant, kits.back().pads}) {
    EXPECT_GT(m->color.r, 0.9f);
    EXPECT_GT(m->color.g, 0.9f);
    EXPECT_GT(m->color.b, 0.85f);
  }
}

// Only the ten teams' flags are looked at here; the Test kit's flag is left to the check for null
// in the test above.
TEST(RosterContent, FlagsAreDistinctPicturesOfSeveralColours) {
  std::vector<DressData> kits = content::MakeDressData();
  for (size_t i = 0; i < kTeams.size(); ++i) {
    const engine::Texture& tex = *kits[i].flag->texture;
    SCOPED_TRACE(kits[i].country);
    EXPECT_GT(tex.width, tex.height);
    std::set<std::vector<std::uint8_t>> colours;
    // The pixels are four bytes each, with alpha last. The three colour bytes go into a set, so
    // its size is the number of different colours in the flag.
    for (size_t px = 0; px + 3 < tex.rgba().size(); px += 4) {
      EXPECT_EQ(tex.rgba()[px + 3], 255) << "flags are opaque";
      colours.insert({tex.rgba().begin() + px, tex.rgba().begin() + px + 3});
    }
    EXPECT_GE(colours.size(), 2u);
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(tex.rgba(), kits[j].flag->texture->rgba()) << "same flag as " << kits[j].country;
  }
}

// Preferences live in memory for each test, so nothing reaches a stored file. TearDown runs before
// the members are destroyed, so the engine goes away after the preferences have been let go.
class RosterServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::Use(engine::MakeMemoryPrefs()); }
  void TearDown() override { engine::Prefs::Use(nullptr); }
  engine::Engine e;
};

TEST_F(RosterServiceTest, EveryTeamFindsItsOwnKitFlagAndCaptain) {
  GameSave* save = content::MakeGameSave(e);
  ASSERT_EQ(GameSave::instance.get(), save);
  EXPECT_EQ(save->availableCountries, kTeams);
  EXPECT_EQ(save->node()->name, "GameSave");
  // Flags are compared as pointers with the kit at the same index, so a team that was handed
  // another team's flag would fail even if the pictures looked alike. Materials are told apart by
  // name, such as "India shirt".
  for (size_t i = 0; i < kTeams.size(); ++i) {
    const std::string& team = kTeams[i];
    SCOPED_TRACE(team);
    EXPECT_EQ(save->GetFlagOf(team), save->dressData[i].flag);
    for (const char* part :
         {"shirt", "pads", "pant", "helmet", "gloves1", "gloves2", "shoes", "glasses"})
      EXPECT_EQ(save->GetMaterialOfCountry(team, part)->name, team + " " + part);
    EXPECT_NE(save->GetCaptainName(team), "Unkown");
    EXPECT_EQ(save->GetPlayerDetailOfCountry(team).size(), 11u);
  }
  // With this match type every team wears the last kit, the Test one. It has to come after the
  // loop above, which expects each team's own shirt.
  GameData::SetMatch(3);
  for (const std::string& team : kTeams)
    EXPECT_EQ(save->GetMaterialOfCountry(team, "shirt"), save->dressData.back().shirt) << team;
}

TEST_F(RosterServiceTest, RoleSymbolsAreFourDifferentPictures) {
  GameSave* save = content::MakeGameSave(e);
  const std::shared_ptr<engine::Sprite> symbols[] = {save->bowlerSymbol_TM, save->batsmanSymbol_TM,
                                                     save->keeper_TM, save->both_TM};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(symbols[i], nullptr);
    ASSERT_NE(symbols[i]->texture, nullptr);
    const auto& rgba = symbols[i]->texture->rgba();
    // One byte that is not zero is enough to show that the picture is not blank.
    EXPECT_TRUE(std::any_of(rgba.begin(), rgba.end(), [](std::uint8_t v) { return v != 0; }));
    for (size_t j = 0; j < i; ++j) EXPECT_NE(rgba, symbols[j]->texture->rgba());
  }
}

// Both scenes build the service when they load, as the real ones may be entered in any order. The
// first one built must survive each change of scene with its data, and the later ones must not
// stay beside it.
TEST_F(RosterServiceTest, BuildingTheServiceInEverySceneKeepsTheFirst) {
  e.scenes().Add("Menu", [](engine::Engine& en) { content::MakeGameSave(en); });
  e.scenes().Add("GameStart", [](engine::Engine& en) { content::MakeGameSave(en); });
  e.LoadSceneNow(0);
  GameSave* first = GameSave::instance.get();
  ASSERT_NE(first, nullptr);
  // A mark on the first service: if a later scene replaced it or built its lists afresh, this
  // entry would be gone at the end.
  first->outPlayer.push_back({"Farid Safi", "Afghanistan"});
  for (const char* scene : {"GameStart", "Menu", "GameStart"}) {
    engine::SceneManager::LoadScene(scene);
    e.Step(1.0f / 60);
  }
  e.Step(1.0f / 60);
  EXPECT_EQ(GameSave::instance.get(), first);
  EXPECT_EQ(first->outPlayer.size(), 1u);
  EXPECT_EQ(first->availableCountries.size(), kTeams.size());
  // Four scene loads have each called MakeGameSave by now, and one component is left.
  EXPECT_EQ(e.FindComponents<GameSave>(true).size(), 1u);
}

}  // namespace
