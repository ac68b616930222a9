// Stadium dressing and sky by the stored stadium, and kits on figures (the gallery, the
// "Test" whites in match type 3).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/player_figure.h"
#include "content/prefabs/team_prefabs.h"
#include "content/roster/game_save_builder.h"
#include "engine/core/node.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderers.h"
#include "match_state/game_data.h"
#include "match_state/game_save.h"
#include "presentation/skin_controller.h"
#include "presentation/team_prefab_manager.h"
#include "presentation/team_prefabs.h"
#include "presentation/theme_manager.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Node;

// Checks how stored match data reaches the scene: a stadium number picks one of three dressing
// lists and a sky, and a team name picks the materials on a figure. ThemeTest hands bare nodes and
// two plain materials straight to ThemeManager, so it needs no scene. DressTest makes a GameSave
// before each test, because the materials its figures should wear are looked up there. The gallery
// test then goes a level up and checks which figures of which team are switched on.
class ThemeTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    // Apply writes to settings that are reached statically, so the skybox and night flag of an
    // earlier case must be cleared first.
    engine::RenderSettings::Reset();
    // Two nodes per list, so that switching only the first node of a list would be noticed.
    for (int t = 0; t < 3; ++t)
      for (int i = 0; i < 2; ++i) themes[t].push_back(engine.CreateNode("Dressing"));
    day = engine::Material::Colored("SkyDay", engine::Color::Hex(0x87b5e0));
    night = engine::Material::Colored("SkyNight", engine::Color::Hex(0x0a1030));
  }
  void Apply() { ThemeManager::Apply(themes[0], themes[1], themes[2], day, night); }
  // A list counts as shown only when both of its nodes are on; one that is half on reads as false.
  std::vector<bool> Active() const {
    std::vector<bool> out;
    for (const auto& list : themes) out.push_back(list[0]->activeSelf() && list[1]->activeSelf());
    return out;
  }
  std::vector<Node*> themes[3];
  std::shared_ptr<engine::Material> day, night;
};

TEST_F(ThemeTest, StoredStadiumPicksItsDressingAndSky) {
  struct Case {
    int stadium;  // -1: absent
    std::vector<bool> dressing;
    bool night;
  };
  // The rows run in order on the same nodes. Stadium 2 comes back last, after 0 and 4 have
  // switched everything off, to show that a hidden list can return. Only stadium 3 has the night
  // sky.
  const Case cases[] = {{-1, {true, false, false}, false}, {2, {false, true, false}, false},
                        {3, {false, false, true}, true},   {0, {false, false, false}, false},
                        {4, {false, false, false}, false}, {2, {false, true, false}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stadium);
    // An absent key differs from a stored 0: absent shows the first dressing, while 0 shows none.
    if (c.stadium < 0)
      engine::Prefs::DeleteKey(GameData::kCurrentStadium);
    else
      GameData::SetCurrentStadium(c.stadium);
    Apply();
    EXPECT_EQ(Active(), c.dressing);
    EXPECT_EQ(engine::RenderSettings::Current().skybox, c.night ? night : day);
    EXPECT_EQ(engine::RenderSettings::Current().night, c.night);
  }
}

class DressTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Prefs::Use(nullptr);
    Build([&] { save = content::MakeGameSave(engine); });
  }
  GameSave* save = nullptr;
};

TEST_F(DressTest, FigureFindsItsEightPartsAtTheirPaths) {
  SkinController* skin = content::prefabs::MakePlayerFigure(engine, "Figure", nullptr);
  // Each entry ties a child path and a dress code to a pointer to member, so `skin->*p.part` reads
  // the matching renderer field. Comparing its node with the one found by path catches two fields
  // that were swapped.
  for (const SkinController::PartPath& p : SkinController::kParts) {
    SCOPED_TRACE(p.childPath);
    engine::MeshRenderer* part = skin->*p.part;
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->node(), skin->node()->Find(p.childPath));
  }
  skin->SetDressOf("England");
  for (const SkinController::PartPath& p : SkinController::kParts)
    EXPECT_EQ((skin->*p.part)->material, save->GetMaterialOfCountry("England", p.dressCode))
        << p.dressCode;
  const auto before = skin->shirt->material;
  skin->SetDressOf("");
  EXPECT_EQ(skin->countryCode, "");
  EXPECT_EQ(skin->shirt->material, before);
}

TEST_F(DressTest, GalleryShowsOneFigurePerRoleAndNeverTheFielderBowlers) {
  TeamPrefabManager* gallery = nullptr;
  Build([&] {
    gallery = content::prefabs::MakeTeamPrefabGallery(engine, nullptr, save->availableCountries, {},
                                                      {0, 0, -1});
  });
  Step();
  ASSERT_EQ(TeamPrefabManager::instance.get(), gallery);
  ASSERT_EQ(gallery->teamPrefabs.size(), save->availableCountries.size());
  // Looks through all six figures of every team, so the comparisons below also fail if another
  // team's figure is left on.
  auto shown = [&] {
    std::vector<SkinController*> out;
    for (TeamPrefabs* set : gallery->teamPrefabs)
      for (SkinController* f : {set->batsMan, set->bowler, set->keeper, set->batsMan2,
                                set->fielderbowler, set->fielderbowler2})
        if (f->node()->activeSelf()) out.push_back(f);
    return out;
  };
  EXPECT_TRUE(shown().empty());
  TeamPrefabs* england = gallery->GetTeamPrefabOf("England");
  ASSERT_NE(england, nullptr);
  const std::pair<playerType, SkinController*> roles[] = {{playerType::bowler, england->bowler},
                                                          {playerType::batsman, england->batsMan},
                                                          {playerType::both, england->batsMan2},
                                                          {playerType::keeper, england->keeper}};
  for (auto [type, figure] : roles) {
    // The figure of the previous round is still on here, so each call has to hide it as well as
    // show its own.
    gallery->ShowPlayer(type, "England");
    EXPECT_EQ(shown(), std::vector<SkinController*>{figure});
    EXPECT_EQ(figure->countryCode, "England");
    EXPECT_EQ(gallery->temPrefab, england);
  }
  // 9 is none of the four roles above; the keeper from the last round must go and nothing may
  // replace him.
  gallery->ShowPlayer(static_cast<playerType>(9), "England");
  EXPECT_TRUE(shown().empty());
  // An unknown team must also clear temPrefab, which the loop last saw holding England's set.
  gallery->ShowPlayer(playerType::bowler, "Atlantis");
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(gallery->temPrefab, nullptr);
}

TEST_F(DressTest, MatchTypeThreeDressesEveryFigureInTheTestKit) {
  // The match type is set before any figure is made or dressed.
  GameData::SetMatch(3);
  const DressData* whites = save->FindDress("Test");
  ASSERT_NE(whites, nullptr);
  for (const std::string& team : save->availableCountries) {
    SkinController* skin = content::prefabs::MakePlayerFigure(engine, team, nullptr);
    skin->SetDressOf(team);
    EXPECT_EQ(skin->shirt->material, whites->shirt) << team;
    EXPECT_EQ(skin->pads->material, whites->pads) << team;
    EXPECT_EQ(skin->gloves2->material, whites->gloves2) << team;
    // The kit is shared, but the figure still records its own team.
    EXPECT_EQ(skin->countryCode, team);
  }
}

}  // namespace
